#pragma once
// CoinMaintainer: keeps the coin field stocked.
//
// secondsBeforeCheckNotify after its first frame it starts the upkeep routine (CheckSpawnCount,
// a timed call by name). Each cycle i: the threshold becomes countToMaintainList[i], a toast
// announces the check in checkInterval * (i + 1) seconds, and after that wait, when the
// counter holds fewer coins than the threshold, a shortage toast, after 1 s a rain toast, and
// after 6 s more a burst of (threshold - count now) coins from the spawner; then i moves on to
// the next threshold (staying at the last). A full field keeps the same i.
//
// The routine is the component's own: it ends when the component is disabled or destroyed or
// its scene unloads (a pending start is cancelled too), and a spawner destroyed meanwhile ends
// it with an error instead of being used. An empty threshold list ends it with an error.
//
// Recycle gives a coin back to the pool (with its despawn sound), count unchanged; DestroyIt
// lowers the count by one and gives the coin back silently (that removal only). Objects
// without a Coin are ignored by both.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace Objects::Coin {

class CoinCounter;
class CoinSpawner;

class CoinMaintainer : public engine::Component {
 public:
  static constexpr float kSecondsBeforeRainNotify = 1.0f;
  static constexpr int kSecondsBeforeRain = 6;

  int countToMaintain = 200;
  float checkInterval = 60.0f;
  std::vector<int> countToMaintainList{188, 288, 388, 488, 588, 688};
  engine::Ref<CoinSpawner> spawner;
  float secondsBeforeCheckNotify = 30.0f;

  void Recycle(engine::GameObject* target);
  void DestroyIt(engine::GameObject* target);
  // Starts the upkeep routine.
  void CheckSpawnCount();

  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  engine::Routine CheckSpawnCountRoutine();

  engine::Ref<CoinCounter> _coinCounter;
};

}  // namespace Objects::Coin
