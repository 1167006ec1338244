/*
 * Passes edits on to the timeline in the shared core once Open accepts the sequence and, for
 * tweens, Takes accepts the tween. A refused edit changes nothing and still returns the handle, so
 * a call chain carries on.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceTween.h"

namespace engine {

Sequence::Sequence(std::shared_ptr<SequenceTween> core) : Tween(std::move(core)) {}

// The constructor takes only a SequenceTween, which is what this unchecked cast relies on.
SequenceTween* Sequence::Timeline() const { return static_cast<SequenceTween*>(_core.get()); }

bool Sequence::Open(const char* what) const {
  if (!Editable()) return false;
  if (_core->started()) {
    Log::Warning(std::string("Sequence: ") + what + " after the sequence has started is ignored");
    return false;
  }
  return true;
}

bool Sequence::Takes(const Tween& tween) const {
  const auto& core = tween.core();
  // An empty or killed tween, or the sequence itself, is refused silently; the cases below are
  // logged.
  if (!core || core->killed || core.get() == _core.get()) return false;
  if (core->nested || core->started()) {
    Log::Warning("Sequence: a tween that has started or is in a sequence cannot be added");
    return false;
  }
  return true;
}

Sequence& Sequence::Append(const Tween& tween) {
  if (!Open("Append") || !Takes(tween)) return *this;
  Timeline()->Insert(Timeline()->end(), tween.core());
  return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
  if (!Open("Insert") || !Takes(tween)) return *this;
  Timeline()->Insert(at, tween.core());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (!Open("AppendInterval")) return *this;
  // ExtendTo takes a position, not a length: with the end at 1.5, an interval of 0.5 passes 2.0.
  Timeline()->ExtendTo(Timeline()->end() + seconds);
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  if (!Open("InsertCallback")) return *this;
  Timeline()->InsertCallback(at, std::move(fn));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (!Open("AppendCallback")) return *this;
  Timeline()->InsertCallback(Timeline()->end(), std::move(fn));
  return *this;
}

}  // namespace engine
