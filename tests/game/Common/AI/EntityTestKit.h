#pragma once
// Shared scene pieces of the entity tests: patrol points, the entity template (patrol, health,
// hit reaction and SimpleEntity on one object) and a spawner.
#include <memory>
#include <string>
#include <vector>

#include "Common/AI/Entity/SimpleEntity.h"
#include "Common/AI/HealthManager.h"
#include "Common/AI/HitReaction.h"
#include "Common/AI/PatrolBehavior.h"
#include "Common/AI/TimedRandomPositionEntitySpawner.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/math/Random.h"

namespace entity_test {

constexpr float kDt = 1.0f / 60.0f;

inline std::shared_ptr<engine::Prefab> EntityTemplate() {
  return std::make_shared<engine::Prefab>("Entity", [](engine::GameObject& root) {
    root.AddComponent<Common::AI::PatrolBehavior>();
    root.AddComponent<Common::AI::HealthManager>();
    root.AddComponent<Common::AI::HitReaction>();
    root.AddComponent<Common::AI::Entity::SimpleEntity>();
  });
}

class EntityScene {
 public:
  explicit EntityScene(std::vector<engine::Vector3> points = {{10, 0, 0}, {-10, 0, 0}, {0, 0, 10}}) {
    engine::Random::InitState(7);
    points_ = std::make_shared<std::vector<engine::Ref<engine::Transform>>>();
    for (size_t i = 0; i < points.size(); ++i) {
      engine::GameObject* p = engine.ActiveScene().CreateGameObject("Point" + std::to_string(i));
      p->transform()->SetPosition(points[i]);
      points_->push_back(p->transform());
    }
  }

  // A spawner with the default settings unless changed by configure (before its Awake).
  template <class F>
  TimedRandomPositionEntitySpawner* Spawner(F configure) {
    engine::ActivationBatch batch;
    engine::GameObject* go = engine.ActiveScene().CreateGameObject("Spawner");
    auto* s = go->AddComponent<TimedRandomPositionEntitySpawner>();
    s->entityPrefab = prefab;
    s->spawnPoints = points_;
    configure(*s);
    return s;
  }

  // Entities under the spawner that are out of the pool.
  static std::vector<engine::GameObject*> Out(const TimedRandomPositionEntitySpawner& s) {
    std::vector<engine::GameObject*> out;
    engine::Transform* t = s.transform();
    for (int i = 0; i < t->childCount(); ++i)
      if (t->GetChild(i)->gameObject()->activeSelf()) out.push_back(t->GetChild(i)->gameObject());
    return out;
  }

  engine::Engine engine;
  std::shared_ptr<engine::Prefab> prefab = EntityTemplate();
  Common::AI::TransformArray points_;
};

}  // namespace entity_test
