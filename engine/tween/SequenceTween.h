#pragma once
// SequenceTween: a timeline of tweens and callbacks (the state behind a Sequence handle).
//
// Items sit at positions on the timeline; the sequence's duration is where its last item ends.
// A tween placed at p plays from p + its delay for its duration times its loops (an endless tween
// plays one loop inside a sequence). The sequence's own ease (Linear unless set) bends the
// timeline as a whole. As the sequence moves from one position to the next:
//  - going forward, each tween whose span the move touches is carried to its own time, in
//    order of position (tweens start, capturing their start value, when first reached); then each
//    callback at a position in (from, to] runs, in order; at the start of a loop that begins
//    there (the first loop, every Restart loop) a callback exactly at the start runs too;
//  - going backward (yoyo), tweens are carried back in reverse order, then each callback at a
//    position in [to, from) runs, latest first, so a callback at 0 runs when a backward loop
//    arrives at the start, once per return (after the tweens there report their rewind).
// A Restart loop puts its tweens back to their start silently before playing again.
// The sequence dies with the target of any of its tweens.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

class SequenceTween : public TweenCore {
 public:
  SequenceTween() { ease = Ease::Linear; }

  // Places a tween (taken over: it stops advancing by itself) at position `at`.
  void Insert(double at, std::shared_ptr<TweenCore> tween);
  void InsertCallback(double at, std::function<void()> callback);
  // Where the next appended item goes: the end of the timeline.
  double end() const { return _end; }
  void ExtendTo(double position);

  bool TargetAlive() const override;
  bool HasTarget(const Object* target) const override;

 protected:
  void Seek(double from, double to, bool includeFrom) override;
  void OnRestart() override;

 private:
  struct Item {
    double start = 0.0;
    double span = 0.0;
    std::shared_ptr<TweenCore> tween;  // null for a callback
    std::function<void()> callback;
  };
  void Place(Item item);
  double Timeline(double position) const;

  std::vector<Item> _items;  // sorted by start, insertion order among equal starts
  double _end = 0.0;
};

}  // namespace engine
