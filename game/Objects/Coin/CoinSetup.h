#pragma once
// CoinSetup: the authored coin and coin field, read from content ("Coins/CoinSetup.json"): the
// coin template (a pooled disc body with its Coin, flight, strike, hit sound and audio source),
// the idle-mode intervals of the spawner, and the coin-field upkeep's numbers.
//
//   { "coin": { "radius": m, "height": m, "mass": kg, "color": [r, g, b], "layer": n,
//               "value": n, "spawnSounds": [SOUND, ...], "despawnSound": SOUND or "",
//               "hitSounds": [SOUND, ...], "hitSpeed": m/s,
//               "useRandAngularVelocity": b, "minRandAngularVelocity": f, "maxRandAngularVelocity": f,
//               "flyTime": s, "finalScale": f, "arrivalSound": SOUND },
//     "spawner": { "randomSpawnIntervalMin": s, "randomSpawnIntervalMax": s },
//     "upkeep": { "checkInterval": s, "countToMaintainList": [n, ...], "secondsBeforeCheckNotify": s } }
//   SOUND is a resource path of .wav content ("Sounds/CoinSpawn").
//
// A sound that cannot be loaded is an error (engine::JsonError), as are unknown members.
#include <memory>
#include <string>
#include <vector>

#include "Common/Utils/EventChannels/ScriptableObjects/IntEventChannelSO.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/math/Color.h"
#include "engine/storage/ContentReader.h"

namespace Objects::Coin {

class CoinMaintainer;
class CoinSpawner;

class CoinSetup : public engine::Asset {
 public:
  using engine::Asset::Asset;

  // The coin template's settings.
  struct CoinParameters {
    float radius = 0.0125f;
    float height = 0.002f;
    float mass = 0.0075f;
    engine::Color color{1, 0.8f, 0.2f, 1};
    int layer = 8;
    int value = 1;
    std::vector<engine::Ref<engine::AudioClip>> spawnSounds;
    engine::Ref<engine::AudioClip> despawnSound;
    std::vector<engine::Ref<engine::AudioClip>> hitSounds;
    float hitSpeed = 0.3f;
    bool useRandAngularVelocity = false;
    float minRandAngularVelocity = 1;
    float maxRandAngularVelocity = 4;
    float flyTime = 1.5f;
    float finalScale = 0.1f;
    engine::Ref<engine::AudioClip> arrivalSound;
  };

  CoinParameters coin;
  float randomSpawnIntervalMin = 3;
  float randomSpawnIntervalMax = 10;

  float checkInterval = 60;
  std::vector<int> countToMaintainList;
  float secondsBeforeCheckNotify = 30;

  // The coin template; its arrivals are credited on coinChange.
  std::shared_ptr<engine::Prefab> CoinTemplate(engine::Ref<IntEventChannelSO> coinChange) const;
  void ApplyTo(CoinSpawner& spawner) const;
  void ApplyTo(CoinMaintainer& upkeep) const;

  static std::shared_ptr<CoinSetup> FromJson(const engine::ContentValue& json, const std::string& name);
  // Lets Resources load set-ups from "<resource path>.json" files.
  static void RegisterLoader();
};

}  // namespace Objects::Coin
