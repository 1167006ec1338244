#pragma once
// AnimationModule: steps every enabled AnimPlayer in the engine's Animate phase, after the tweens
// (Order 200; TweenModule is 100), by Time::deltaTime(), in the order the players were enabled.
// Players register themselves when enabled and leave when disabled or removed.
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class AnimPlayer;

class AnimationModule : public Module {
 public:
  static constexpr int kOrder = 200;
  int Order() const override { return kOrder; }
  void Animate() override;
  void OnComponentRemoved(Component& c) override;

  void Register(AnimPlayer* player);
  void Unregister(AnimPlayer* player);
  int playerCount() const { return static_cast<int>(_players.size()); }

 private:
  std::vector<AnimPlayer*> _players;
};

}  // namespace engine
