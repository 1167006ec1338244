// Sequences: callbacks at their times, nested tweens, yoyo and restart loops, kills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::Vector3;

// Each test builds its own engine with one target. The members depend on their order: the engine
// must be constructed before the object, and the object before its transform is fetched.
class SequenceTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::GameObject* go = engine.ActiveScene().CreateGameObject("target");
  engine::Transform* t = go->transform();
  std::vector<std::string> events;

  // Returns a callback that appends the name and the current frame, such as "half@5". The frame
  // number shows when a callback ran and the position in the list shows the order within one
  // frame. The first Step is frame 1.
  std::function<void()> Record(const std::string& name) {
    return [this, name] { events.push_back(name + "@" + std::to_string(engine::Time::frameCount())); };
  }
};

TEST_F(SequenceTest, CallbacksRunAtTheirTimes) {
  Sequence s = Tween::Sequence();
  s.InsertCallback(0.0f, Record("zero"));
  // The move fills 0 to 1 s. The callback inserted at 0.5 s lies inside it, and the one appended
  // afterwards sits at the end, 1 s, so neither lengthens the sequence.
  s.Append(Tween::Move(t, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete(Record("moved")));
  s.InsertCallback(0.5f, Record("half"));
  s.AppendCallback(Record("end"));
  s.OnComplete(Record("complete"));
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  std::vector<float> xs;
  for (int i = 0; i < 12; ++i) {
    engine.Step(0.1f);
    xs.push_back(t->position().x);
  }
  // With steps of 0.1 s, 0.5 s is reached in frame 5 and 1 s in frame 10. In that last frame the
  // nested tween completes first, then the callback at the end runs, then the sequence itself
  // completes.
  EXPECT_EQ(events, (std::vector<std::string>{"zero@1", "half@5", "moved@10", "end@10", "complete@10"}));
  EXPECT_NEAR(xs[2], 0.3f, 1e-5f);  // the sequence's own ease is linear
  EXPECT_EQ(xs[9], 1.0f);
  EXPECT_EQ(xs[11], 1.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoSequenceRunsTheStartCallbackOncePerReturn) {
  // The repeating mover's shape: a callback at 0, a move that reports its rewinds, endless yoyo.
  Sequence s = Tween::Sequence();
  s.Append(Tween::Move(t, {2, 0, 0}, 1.0f).SetEase(Ease::InOutQuad).OnRewind(Record("back")));
  s.InsertCallback(0.0f, Record("leave"));
  s.SetLoops(-1, LoopType::Yoyo).SetDelay(0.5f);
  std::vector<float> xs;
  for (int i = 0; i < 19; ++i) {
    engine.Step(0.25f);
    xs.push_back(t->position().x);
  }
  // The delay uses up two steps of 0.25 s, so the first trip starts in frame 2. Out and back take
  // four steps each, which puts the returns at frames 10 and 18. At each return the rewind is
  // reported before the callback at 0 runs for the next trip.
  EXPECT_EQ(events, (std::vector<std::string>{"leave@2", "back@10", "leave@10", "back@18", "leave@18"}));
  EXPECT_EQ(xs[1], 0.0f);                   // delay over, at the start
  EXPECT_FLOAT_EQ(xs[3], 1.0f);             // halfway (in-out quadratic)
  EXPECT_EQ(xs[5], 2.0f);                   // the far end, exactly
  EXPECT_EQ(xs[9], 0.0f);                   // back home, exactly
  EXPECT_FLOAT_EQ(xs[10], 0.25f);           // 2 * 2 * 0.25^2 going out again
  EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStart) {
  Sequence s = Tween::Sequence();
  s.InsertCallback(0.0f, Record("loop"));
  s.Append(Tween::Move(t, {2, 0, 0}, 0.5f).SetEase(Ease::Linear));
  s.SetLoops(3, LoopType::Restart).OnComplete(Record("complete"));
  std::vector<float> xs;
  for (int i = 0; i < 8; ++i) {
    engine.Step(0.25f);
    xs.push_back(t->position().x);
  }
  // Each loop takes two steps. A step that lands exactly on a loop's end shows the end value 2,
  // not the start of the next loop.
  EXPECT_EQ(xs, (std::vector<float>{1, 2, 1, 2, 1, 2, 2, 2}));
  // For the same reason the callback at 0 runs again in frames 3 and 5, when time moves into the
  // next loop, and not in frames 2 and 4.
  EXPECT_EQ(events, (std::vector<std::string>{"loop@1", "loop@3", "loop@5", "complete@6"}));
}

TEST_F(SequenceTest, EndsWithTheTargetsOfItsTweens) {
  engine::GameObject* other = engine.ActiveScene().CreateGameObject("other");
  Sequence killed = Tween::Sequence();
  killed.Append(Tween::Scale(t, {2, 2, 2}, 1.0f)).OnComplete(Record("killed-complete"));
  Sequence destroyed = Tween::Sequence();
  // An endless sequence has no end of its own, so its becoming inactive can be put down to the
  // destroyed target.
  destroyed.Append(Tween::Move(other->transform(), {1, 1, 1}, 1.0f)).SetLoops(-1, LoopType::Yoyo);
  engine.RunFrames(5);
  // The target belongs to the nested tween, yet killing by it ends the whole sequence, which
  // counts as one.
  EXPECT_EQ(Tween::KillAll(t), 1);
  engine::Destroy(other);
  engine.RunFrames(2);
  EXPECT_FALSE(killed.IsActive());
  EXPECT_FALSE(destroyed.IsActive());
  // Runs well past the 1 s duration, so a completion that was still pending would show up in the
  // events.
  engine.RunFor(2.0f);
  EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, ItemsAddedAfterTheStartAreIgnored) {
  Sequence s = Tween::Sequence();
  s.Append(Tween::Move(t, {1, 0, 0}, 1.0f));
  engine.Step(0.1f);
  engine::LogCapture cap;
  // The step above has started the sequence. The late callback is dropped with a log message, and
  // neither the events nor the duration change.
  s.AppendCallback(Record("late"));
  EXPECT_TRUE(cap.Contains("Sequence: AppendCallback after the sequence has started is ignored"));
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  Tween running = Tween::Scale(t, {2, 2, 2}, 1.0f);
  // This step starts the tween, which is what makes it unfit for a sequence. Being refused does
  // not stop it: it goes on running by itself.
  engine.Step(0.1f);
  Sequence fresh = Tween::Sequence();
  fresh.Append(running);
  EXPECT_TRUE(cap.Contains("Sequence: a tween that has started or is in a sequence cannot be added"));
  EXPECT_TRUE(running.IsActive());
}

}  // namespace
