#pragma once
// AnimationModule: steps every enabled AnimPlayer in the engine's Animate phase, after the tweens
// (Order 200; TweenModule is 100), by Time::deltaTime(), in the order the players were enabled
// (one enabled again goes last). Players register themselves when enabled and leave when disabled
// or removed. Each player keeps its place in the list, so leaving costs no search: it leaves a
// hole, which the next pass closes before it walks. A pass walks the players registered when it
// began: one that leaves during the pass is skipped, one enabled during it advances from the next.
#include <cstddef>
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
  int playerCount() const { return static_cast<int>(_players.size() - _holes); }

 private:
  bool IsRegistered(const AnimPlayer* player) const;
  void CloseHoles();

  std::vector<AnimPlayer*> _players;  // in the order enabled; null where one left
  std::size_t _holes = 0;
};

}  // namespace engine
