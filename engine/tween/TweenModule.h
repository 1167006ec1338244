#pragma once
// TweenModule: runs every tween in the engine's Animate phase, before the animation players
// (Order 100; AnimationModule is 200). Tweens advance by Time::deltaTime(), or by
// Time::unscaledDeltaTime() when set to ignore the time scale, in creation order. A tween whose
// target has been destroyed ends at its next step, without callbacks. Made on first use through
// Engine::GetModule<TweenModule>(); game code uses the Tween and Sequence handles.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class TweenCore;

class TweenModule : public Module {
 public:
  static constexpr int kOrder = 100;
  int Order() const override { return kOrder; }
  void Animate() override;

  // The module of the running engine.
  static TweenModule& Get();

  // Adds a new top-level tween; it first advances in the next tween phase.
  void Add(std::shared_ptr<TweenCore> tween);
  // Ends every live tween acting on target (see Tween::KillAll). Returns how many.
  int KillAll(const Object* target, bool complete);
  // Ends every tween.
  int KillAll(bool complete);
  // Live top-level tweens (including those still in their delay).
  int ActiveCount() const;

  // The ease given to new tweens (sequences excepted).
  Ease defaultEase = Ease::OutQuad;

 private:
  // Ends every live top-level tween acting on target (every one when target is null).
  int KillMatching(const Object* target, bool complete);

  std::vector<std::shared_ptr<TweenCore>> _tweens;  // creation order
  bool _updating = false;
};

}  // namespace engine
