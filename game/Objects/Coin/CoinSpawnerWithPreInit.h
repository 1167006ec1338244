#pragma once
// CoinSpawnerWithPreInit: a CoinSpawner that lays coins out before the first frame, one on each
// child marker of InitialCoinCounts, so that the field has coins before anything drops.
//
// For each child by index (the count read again at every step, so markers added meanwhile, by
// an OnSpawn listener for one, are filled too): the marker is deactivated, a coin is taken
// through Spawn() (OnSpawn is invoked for it as for any coin), and the coin is put at the
// marker's world position and rotation, lying still: its rigid body's velocity and spin are
// zeroed, the spin its spawn may have given it included. Without InitialCoinCounts nothing
// happens.
#include "Objects/Coin/CoinSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Objects::Coin {

class CoinSpawnerWithPreInit : public CoinSpawner {
 public:
  engine::Ref<engine::GameObject> InitialCoinCounts;

  void Start() override;
};

}  // namespace Objects::Coin
