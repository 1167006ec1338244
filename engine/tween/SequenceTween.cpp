/*
 * Lays tweens and callbacks out on one time axis and plays them as a single tween. Inserting sorts
 * items by start and stretches the duration, over which the base class runs its loops. Each move
 * within a loop reaches Seek, which bends both ends by the sequence's ease, then drives the child
 * tweens with GoTo and fires the callbacks passed. A child must be inserted with its delay,
 * duration and loops already set, because its start and span are stored once.
 */
#include "engine/tween/SequenceTween.h"

#include <algorithm>

namespace engine {

void SequenceTween::Place(Item item) {
  // upper_bound lands after equal starts: a new item at 1 among starts 0, 1, 1, 2 goes to index 3,
  // so ties play in insertion order.
  auto pos = std::upper_bound(_items.begin(), _items.end(), item.start,
                              [](double start, const Item& x) { return start < x.start; });
  ExtendTo(item.start + item.span);
  _items.insert(pos, std::move(item));
}

void SequenceTween::ExtendTo(double position) {
  if (position > _end) _end = position;
  duration = static_cast<float>(_end);
}

void SequenceTween::Insert(double at, std::shared_ptr<TweenCore> tween) {
  if (!tween) return;
  tween->nested = true;
  Item item;
  // The delay is folded into the start because GoTo ignores it: at 2 with delay 0.5, the tween
  // begins at 2.5.
  item.start = at + (tween->delay > 0.0f ? tween->delay : 0.0f);
  // Must precede Span(), which would be infinite and push the timeline's end to infinity.
  if (tween->IsEndless()) tween->loops = 1;
  item.span = tween->Span();
  item.tween = std::move(tween);
  Place(std::move(item));
}

void SequenceTween::InsertCallback(double at, std::function<void()> callback) {
  Item item;
  item.start = at;
  item.callback = std::move(callback);
  Place(std::move(item));
}

bool SequenceTween::TargetAlive() const {
  for (const Item& item : _items)
    if (item.tween && !item.tween->TargetAlive()) return false;
  return true;
}

bool SequenceTween::HasTarget(const Object* target) const {
  for (const Item& item : _items)
    if (item.tween && item.tween->HasTarget(target)) return true;
  return false;
}

double SequenceTween::Timeline(double position) const {
  if (duration <= 0.0f) return 0.0;
  if (position >= duration) return duration;
  if (position <= 0.0) return 0.0;
  return static_cast<double>(EvaluateEase(ease, static_cast<float>(position / duration))) * duration;
}

void SequenceTween::Seek(double fromPosition, double toPosition, bool includeFrom) {
  const double from = Timeline(fromPosition);
  const double to = Timeline(toPosition);
  // Direction comes from the eased positions, so an ease that dips back moves items backward even
  // in a forward loop.
  const bool forward = to >= from;
  const size_t n = _items.size();
  // Tweens first (so that their own callbacks come before the sequence's at the same point).
  for (size_t k = 0; k < n && !killed; ++k) {
    Item& item = _items[forward ? k : n - 1 - k];
    if (!item.tween) continue;
    const double start = item.start;
    const double finish = start + item.span;
    if (forward) {
      // Landing exactly on a start counts when the move came from before it, or when a loop begins
      // there.
      const bool reached = to > start || (to == start && (from < start || includeFrom));
      if (!reached || (from >= finish && !(includeFrom && from == start))) continue;
    } else if (!item.tween->started() || to > finish || from <= start) {
      continue;
    }
    // GoTo clamps to the child's span: for a tween over 1 to 3, a move to 5 asks for 4 and lands
    // on 2.
    item.tween->GoTo(to - start);
  }
  // Then the callbacks passed, in the order they were passed.
  for (size_t k = 0; k < n && !killed; ++k) {
    Item& item = _items[forward ? k : n - 1 - k];
    if (item.tween) continue;
    const double at = item.start;
    // Half-open ranges keep a callback on a step boundary from running twice: at 1, it runs in the
    // step 0 to 1 but not in 1 to 2.
    const bool passed = forward ? ((at > from && at <= to) || (includeFrom && at == from)) : (at >= to && at < from);
    if (passed) Fire(item.callback);
  }
}

void SequenceTween::OnRestart() {
  // Latest first, so that when several tweens move the same value, the earliest one writes its
  // start value last.
  for (size_t i = _items.size(); i-- > 0;) {
    Item& item = _items[i];
    if (item.tween && item.tween->started()) item.tween->GoToSilently(0.0);
  }
}

}  // namespace engine
