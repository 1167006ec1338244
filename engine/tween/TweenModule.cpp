/*
 * Keeps the list of top-level tweens and steps it once per Animate call. Killing only marks a
 * tween; marked and nested entries are erased together, after the loop in Animate or at the end of
 * KillMatching. While _updating is set, KillMatching leaves the list whole, so the indexes Animate
 * walks stay valid.
 */
#include "engine/tween/TweenModule.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace engine {

TweenModule& TweenModule::Get() { return Engine::Instance().GetModule<TweenModule>(); }

void TweenModule::Add(std::shared_ptr<TweenCore> tween) {
  if (tween) _tweens.push_back(std::move(tween));
}

void TweenModule::Animate() {
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  _updating = true;
  // Tweens added by callbacks land past `count` and wait for the next frame.
  const size_t count = _tweens.size();
  for (size_t i = 0; i < count; ++i) {
    TweenCore* t = _tweens[i].get();
    if (t->killed || t->nested) continue;
    if (!t->TargetAlive()) {
      t->killed = true;
      continue;
    }
    t->Advance(t->unscaledTime ? unscaled : scaled);
  }
  _updating = false;
  std::erase_if(_tweens, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->nested; });
}

int TweenModule::KillAll(const Object* target, bool complete) { return KillMatching(target, complete); }

int TweenModule::KillAll(bool complete) { return KillMatching(nullptr, complete); }

int TweenModule::KillMatching(const Object* target, bool complete) {
  int n = 0;
  // Index loop: completing may run callbacks that add tweens.
  for (size_t i = 0; i < _tweens.size(); ++i) {
    // The copied pointer keeps the tween alive while callbacks run by Complete change the list.
    std::shared_ptr<TweenCore> t = _tweens[i];
    if (t->killed || t->nested || (target && !t->HasTarget(target))) continue;
    // Complete has to come before killed is set, because it returns at once on a killed tween.
    if (complete && t->TargetAlive()) t->Complete();
    t->killed = true;
    ++n;
  }
  if (!_updating)
    std::erase_if(_tweens, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->nested; });
  return n;
}

int TweenModule::ActiveCount() const {
  return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [](const std::shared_ptr<TweenCore>& t) {
    return !t->killed && !t->nested && t->TargetAlive();
  }));
}

}  // namespace engine
