// Tweens on the frame loop: end values, eases, delays, loops, callbacks, targets and kills.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenModule.h"
#include "engine/tween/Vector3Tween.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Vector3;

constexpr float kDt = 1 / 60.f;

// Every test gets its own engine. The members are initialized in the order written, so go needs
// engine above it, and t needs go.
class TweenTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::GameObject* go = engine.ActiveScene().CreateGameObject("target");
  engine::Transform* t = go->transform();

  engine::Transform* Make(const std::string& name) { return engine.ActiveScene().CreateGameObject(name)->transform(); }
};

// A stand-in for a physics body: the seam MoveBody uses.
class FakeBody : public engine::Component {
 public:
  Vector3 position() const { return _position; }
  // The move takes effect at once here, so the position can be read right after a step; the
  // counter shows that the tween went through this call.
  void MovePosition(const Vector3& p) {
    _position = p;
    ++moves;
  }
  int moves = 0;

 private:
  Vector3 _position{1.0f, 2.0f, 3.0f};
};

// -------------------------------------------------------------------------------------------------
// [SECTION] End values

struct EndCase {
  const char* name;
  float duration;
  float dt;
  // With Yoyo the count decides where the tween stops: odd counts finish on the end value, even
  // counts back on the start.
  int loops;
  LoopType type;
  bool expectEnd;  // false: lands on the start (even yoyo loops)
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EndCase; failures then print the case name.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class TweenEndValue : public TweenTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TweenEndValue, LastStepLandsExactlyOnTheEndValue) {
  const EndCase& c = GetParam();
  // Values for which start + (end - start) * 1 is not end in single precision.
  const Vector3 start(0.7f, 0.3f, 0.1f), end(0.1f, -0.9f, 1.7f), scaleEnd(0.3f, 1.1f, 2.9f);
  t->SetPosition(start);
  int completions = 0;
  // The callback counts through a reference, so completions must outlive the tween.
  Tween move = Tween::Move(t, end, c.duration).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
  Tween scale = Tween::Scale(t, scaleEnd, c.duration).SetEase(Ease::InOutQuad).SetLoops(c.loops, c.type);
  // The cap of 1000 steps keeps a tween that fails to end from hanging the test. Both tweens share
  // duration and loops, so waiting for one is enough.
  for (int i = 0; i < 1000 && move.IsActive(); ++i) engine.Step(c.dt);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(scale.IsActive());
  EXPECT_EQ(completions, 1);
  // Exact equality is meant: the last step has to yield the end value itself and not an
  // interpolated one that is off by a rounding error.
  EXPECT_EQ(t->position(), c.expectEnd ? end : start);
  EXPECT_EQ(t->localScale(), c.expectEnd ? scaleEnd : Vector3::One());
  // Further frames must neither move the target nor fire the completion again.
  engine.RunFrames(3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(t->position(), c.expectEnd ? end : start);
}

// In hugeStepOverLoops one step of 5 s passes all three loops (0.9 s), and the odd Yoyo count
// still lands on the end. The evenYoyo case takes two loops and returns to the start.
INSTANTIATE_TEST_SUITE_P(Cases, TweenEndValue,
                         ::testing::Values(EndCase{"frames", 1.0f / 3.0f, kDt, 1, LoopType::Restart, true},
                                           EndCase{"oddFrames", 0.7f, 0.013f, 1, LoopType::Restart, true},
                                           EndCase{"oneHugeStep", 0.5f, 10.0f, 1, LoopType::Restart, true},
                                           EndCase{"restartLoops", 0.3f, kDt, 3, LoopType::Restart, true},
                                           EndCase{"hugeStepOverLoops", 0.3f, 5.0f, 3, LoopType::Yoyo, true},
                                           EndCase{"evenYoyo", 0.3f, kDt, 2, LoopType::Yoyo, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A duration that is not a positive finite number (zero, negative, NaN, infinite) completes the
// tween in its first step, as the animation player treats such a fade.
TEST_F(TweenTest, ADurationThatIsNotPositiveAndFiniteEndsInItsFirstStep) {
  for (const float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(duration);
    // All durations share one transform, so position and scale are reset before the next pair of
    // tweens is made.
    t->SetPosition(Vector3::Zero());
    t->SetLocalScale(Vector3::One());
    int completions = 0;
    Tween move = Tween::Move(t, {4, 5, 6}, duration).OnComplete([&] { ++completions; });
    // Three Yoyo loops end on the far side, so (2, 2, 2) is the right result even when all loops
    // finish in a single step.
    Tween scale = Tween::Scale(t, {2, 2, 2}, duration).SetLoops(3, LoopType::Yoyo);
    EXPECT_EQ(t->position(), Vector3::Zero());  // nothing before the tween phase
    engine.Step(kDt);
    EXPECT_EQ(t->position(), Vector3(4, 5, 6));
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    engine.Step(kDt);
    EXPECT_EQ(completions, 1);
  }
}

// -------------------------------------------------------------------------------------------------
// [SECTION] Eases and delay

TEST_F(TweenTest, EasesShapeTheProgress) {
  struct Case {
    Ease ease;
    float atQuarter, atHalf, atThreeQuarters;
  };
  // With p as progress, InQuad is p*p and OutQuad is 1-(1-p)*(1-p), so a quarter gives 0.0625 and
  // 0.4375. InOutQuad is 2*p*p up to the middle (0.125 at a quarter) and mirrored after it.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.5f, 0.75f},
      {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
      {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
      {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
  };
  for (const Case& c : cases) {
    // A new transform starts at the origin, while the one from the previous ease still has a
    // quarter of its tween to run.
    engine::Transform* x = Make("eased");
    Tween::Move(x, {8, 0, 0}, 1.0f).SetEase(c.ease);
    std::vector<float> seen;
    for (int i = 0; i < 3; ++i) {
      engine.Step(0.25f);
      // Dividing by the end value 8 turns the position back into eased progress.
      seen.push_back(x->position().x / 8.0f);
    }
    EXPECT_FLOAT_EQ(seen[0], c.atQuarter) << static_cast<int>(c.ease);
    EXPECT_FLOAT_EQ(seen[1], c.atHalf) << static_cast<int>(c.ease);
    EXPECT_FLOAT_EQ(seen[2], c.atThreeQuarters) << static_cast<int>(c.ease);
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCanBeChanged) {
  EXPECT_EQ(Tween::DefaultEase(), Ease::OutQuad);
  Tween::Move(t, {1, 0, 0}, 1.0f);
  // The default is taken when a tween is made, so the tween above keeps OutQuad (0.4375 after a
  // quarter) and the one below gets Linear (0.25).
  Tween::SetDefaultEase(Ease::Linear);
  engine::Transform* linear = Make("linear");
  Tween::Move(linear, {1, 0, 0}, 1.0f);
  engine.Step(0.25f);
  EXPECT_FLOAT_EQ(t->position().x, 0.4375f);
  EXPECT_FLOAT_EQ(linear->position().x, 0.25f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndCountsOnlyOnce) {
  std::vector<std::string> events;
  Tween tw = Tween::Move(t, {1, 0, 0}, 1.0f)
                 .SetEase(Ease::Linear)
                 .SetDelay(0.5f)
                 .SetLoops(2, LoopType::Restart)
                 .OnPlay([&] { events.push_back("play@" + std::to_string(engine::Time::frameCount())); });
  // 0.3 s lies within the 0.5 s delay, so neither position nor callback has started.
  engine.Step(0.3f);
  EXPECT_EQ(t->position().x, 0.0f);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(tw.IsPlaying());
  engine.Step(0.3f);  // 0.1 s past the delay
  // Elapsed leaves the delay out: 0.6 s of steps minus 0.5 s gives 0.1 s.
  EXPECT_NEAR(tw.Elapsed(), 0.1, 1e-6);
  EXPECT_NEAR(t->position().x, 0.1f, 1e-6f);
  // Elapsed time is now 1.1 s, which is 0.1 s into the second loop; waiting out the delay again
  // would put the target elsewhere.
  engine.Step(1.0f);  // into the second loop: no second delay
  EXPECT_NEAR(t->position().x, 0.1f, 1e-6f);
  // OnPlay fires in the step that passes the delay, the second frame, and not again for the second
  // loop.
  EXPECT_EQ(events, (std::vector<std::string>{"play@2"}));
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  engine::Transform* other = Make("scaled");
  Tween::Move(t, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUnscaledTime();
  Tween::Move(other, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
  // Scaled time now stands still, so just the unscaled tween can advance by the 0.5 s step.
  engine::Time::SetTimeScale(0.0f);
  engine.Step(0.5f);
  // The scale is set through a static call, so it is put back before the checks.
  engine::Time::SetTimeScale(1.0f);
  EXPECT_FLOAT_EQ(t->position().x, 0.5f);
  EXPECT_EQ(other->position().x, 0.0f);
}

// -------------------------------------------------------------------------------------------------
// [SECTION] Loops

TEST_F(TweenTest, EndlessYoyoGoesBackAndForthAndRewindsAtEachReturn) {
  std::vector<std::string> events;
  Tween tw = Tween::Move(t, {4, 0, 0}, 1.0f)
                 .SetEase(Ease::Linear)
                 .SetLoops(-1, LoopType::Yoyo)
                 .OnPlay([&] { events.push_back("play"); })
                 .OnRewind([&] { events.push_back("rewind@" + std::to_string(engine::Time::frameCount())); })
                 .OnComplete([&] { events.push_back("complete"); });
  std::vector<float> xs;
  // A step of 0.25 s moves the target by 1 of 4 units, and these values are exact in binary, so
  // the list can be compared with ==. One full round trip takes eight steps.
  for (int i = 0; i < 17; ++i) {
    engine.Step(0.25f);
    xs.push_back(t->position().x);
  }
  const std::vector<float> expected = {1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 3, 2, 1, 0, 1};
  EXPECT_EQ(xs, expected);
  // Rewind fires on the frames that return to the start, 8 and 16, and not at the far end; an
  // endless tween does not complete.
  EXPECT_EQ(events, (std::vector<std::string>{"play", "rewind@8", "rewind@16"}));
  EXPECT_TRUE(tw.IsActive());
}

TEST_F(TweenTest, EndlessLoopsSurviveAHugeStep) {
  int rewinds = 0;
  Tween tw = Tween::Move(t, {1, 0, 0}, 0.001f).SetLoops(-1, LoopType::Yoyo).OnRewind([&] { ++rewinds; });
  engine.Step(100.0f);  // 100,000 loops in one step
  EXPECT_TRUE(tw.IsActive());
  EXPECT_GT(rewinds, 0);
  // The number of loops handled in one step is capped, so a tiny duration with a huge step cannot
  // keep the frame busy for long.
  EXPECT_LE(rewinds, engine::TweenCore::kMaxLoopsPerStep);
  // Where exactly the target stops is left open; it just has to lie between start and end.
  EXPECT_GE(t->position().x, 0.0f);
  EXPECT_LE(t->position().x, 1.0f);
}

// -------------------------------------------------------------------------------------------------
// [SECTION] Targets and kills

TEST_F(TweenTest, DestroyedTargetEndsItsTweenWithoutCallbacks) {
  int completions = 0;
  Tween tw = Tween::Move(t, {1, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  engine::Transform* other = Make("other");
  Tween kept = Tween::Scale(other, {2, 2, 2}, 1.0f);
  engine.RunFrames(10);
  // The tween is still running at this point: 10 frames are about 0.17 s of its 1 s.
  engine::Destroy(go);
  engine.RunFrames(2);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_TRUE(kept.IsActive());
  // The dead tween has left the module's list too, and the tween on the other target is the one
  // that remains.
  EXPECT_EQ(engine.GetModule<engine::TweenModule>().ActiveCount(), 1);
  // This runs past the time at which the ended tween would have completed.
  engine.RunFor(2.0f);
  EXPECT_EQ(completions, 0);
  tw.SetEase(Ease::Linear).Kill(true);  // a dead tween ignores calls
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, KillAllByTargetDoesNotComplete) {
  int completions = 0;
  engine::Transform* other = Make("other");
  Tween::Scale(t, {3, 3, 3}, 1.0f).OnComplete([&] { ++completions; });
  Tween::Move(t, {5, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  Tween kept = Tween::Move(other, {1, 0, 0}, 1.0f);
  // 15 frames are about a quarter of the duration, so both values are caught midway and any later
  // change would be noticed.
  engine.RunFrames(15);
  const Vector3 scale = t->localScale();
  const Vector3 position = t->position();
  // The result is the number of tweens killed; the one on the other transform does not count.
  EXPECT_EQ(Tween::KillAll(t), 2);
  engine.RunFor(2.0f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(t->localScale(), scale);
  EXPECT_EQ(t->position(), position);
  EXPECT_FALSE(kept.IsActive());
  EXPECT_EQ(other->position(), Vector3(1, 0, 0));  // the other target's tween ran to its end
}

TEST_F(TweenTest, KillAllWithCompleteJumpsToTheEnd) {
  int completions = 0;
  Tween::Scale(t, {3, 3, 3}, 1.0f).OnComplete([&] { ++completions; });
  engine.RunFrames(5);
  EXPECT_EQ(Tween::KillAll(t, true), 1);
  // The callback has already run when KillAll returns, with no frame in between.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(t->localScale(), Vector3(3, 3, 3));
  // The completed tween is gone, so a second call finds nothing to kill.
  EXPECT_EQ(Tween::KillAll(t), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
  engine::Transform* other = Make("other");
  Tween victim = Tween::Move(other, {9, 0, 0}, 5.0f);
  std::vector<Tween> started;
  // This callback runs while the tweens are being updated, and it both removes a tween and adds
  // many, so the update must not hold on to list positions or references across it.
  Tween::Move(t, {1, 0, 0}, 0.1f).OnComplete([&] {
    Tween::KillAll(other);
    for (int i = 0; i < 50; ++i) started.push_back(Tween::Scale(t, {2, 2, 2}, 0.2f));  // grows the list
  });
  // The loop stops in the very frame in which the callback ran, so the new tweens are seen before
  // their first step.
  for (int i = 0; i < 20 && started.empty(); ++i) engine.Step(kDt);
  EXPECT_FALSE(victim.IsActive());
  ASSERT_EQ(started.size(), 50u);
  EXPECT_EQ(started[0].Elapsed(), 0.0);  // made in the tween phase: first moves next frame
  engine.Step(kDt);
  EXPECT_GT(started[0].Elapsed(), 0.0);
  engine.RunFor(0.5f);
  EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
}

TEST_F(TweenTest, MoveBodyMovesThroughTheBodyAndDiesWithIt) {
  auto* body = go->AddComponent<FakeBody>();
  Tween tw = Tween::MoveBody(body, {3, 2, 1}, 0.5f);
  engine.RunFor(0.25f);
  EXPECT_GT(body->moves, 0);
  EXPECT_EQ(t->position(), Vector3::Zero());  // the body, not the transform
  // Together with the first run this makes 0.55 s, just past the 0.5 s duration.
  engine.RunFor(0.3f);
  EXPECT_EQ(body->position(), Vector3(3, 2, 1));
  Tween again = Tween::MoveBody(body, {0, 0, 0}, 1.0f);
  // The body is the target to kill by, just as the transform is for Move.
  EXPECT_EQ(Tween::KillAll(body), 1);
  Tween third = Tween::MoveBody(body, {0, 0, 0}, 1.0f);
  engine::Destroy(body);
  engine.RunFrames(2);
  EXPECT_FALSE(third.IsActive());
}

TEST_F(TweenTest, MoveBodyDrivesAKinematicRigidbody) {
  auto* pusher = engine.ActiveScene().CreateGameObject("pusher");
  pusher->AddComponent<engine::BoxCollider>();
  auto* body = pusher->AddComponent<engine::Rigidbody>();
  // A kinematic body ignores forces and gravity, so the tween alone decides where it goes.
  body->SetIsKinematic(true);
  Tween tw = Tween::MoveBody(body, {0.5f, 0, 0}, 0.5f).SetEase(engine::Ease::Linear);
  engine.RunFor(0.25f);
  // A linear tween is near 0.25 halfway; the wide bounds leave room for the physics running in
  // fixed steps of its own.
  EXPECT_GT(body->position().x, 0.1f);
  EXPECT_LT(body->position().x, 0.4f);
  engine.RunFor(0.5f);  // the last MovePosition is taken by the next fixed step
  EXPECT_NEAR(body->position().x, 0.5f, 1e-4f);
  EXPECT_NEAR(pusher->transform()->position().x, 0.5f, 1e-4f);
}

// -------------------------------------------------------------------------------------------------
// [SECTION] Punch and shake

// The knock button's press: kill the punch in progress, restore the rest scale, punch again.
void Press(engine::Transform* button, const Vector3& rest) {
  // The order matters: a plain kill leaves the scale mid-swing, so the rest scale is restored
  // before the new punch starts from it. Otherwise the leftovers of quick presses would add up.
  Tween::KillAll(button);
  button->SetLocalScale(rest);
  Tween::PunchScale(button, {0.1f, 0.1f, 0.1f}, 0.1f, 1, 1.0f);
}

TEST_F(TweenTest, PunchPressesNeverDriftTheScale) {
  const Vector3 rest(2.0f, 1.5f, 1.0f);
  t->SetLocalScale(rest);
  // The punch lasts 0.1 s, about 6 frames, so presses come during the swing (1, 3), around its end
  // (6, 7) and well after it (13).
  for (int framesApart : {1, 3, 6, 7, 13}) {
    float lowest = 1e9f, highest = -1e9f;
    for (int press = 0; press < 20; ++press) {
      Press(t, rest);
      for (int f = 0; f < framesApart; ++f) {
        engine.Step(kDt);
        const float offset = t->localScale().y - rest.y;
        // The punch is equal on all axes, so x and y must be off by the same amount even though
        // their rest scales differ.
        EXPECT_NEAR(t->localScale().x - rest.x, offset, 1e-6f);
        lowest = std::min(lowest, offset);
        highest = std::max(highest, offset);
      }
    }
    // With a strength of 0.1, a larger offset in either direction would mean that drift had built
    // up over the 20 presses.
    EXPECT_GE(lowest, -0.1f - 1e-6f) << framesApart;
    EXPECT_LE(highest, 0.1f + 1e-6f) << framesApart;
    // One frame apart, a punch gets a single step before it is replaced, so no minimum swing is
    // asked for there.
    if (framesApart >= 3) {
      EXPECT_GT(highest, 0.05f) << framesApart;  // it does punch
    }
    // This is twice the punch duration, so the last punch has ended and the scale must equal the
    // rest scale exactly.
    engine.RunFor(0.2f);
    EXPECT_EQ(t->localScale(), rest) << framesApart;
  }
}

TEST_F(TweenTest, PunchSwingsOutThenBackByElasticity) {
  // Two half-swings (vibrato 1): out to +punch, back to -punch * elasticity.
  EXPECT_FLOAT_EQ(engine::Vector3Tween::PunchFactor(0.25f, 1, 0.5f), 1.0f);
  // Elasticity scales the back-swing: 0.5 gives -0.25 at this point, and 0 below removes it.
  EXPECT_FLOAT_EQ(engine::Vector3Tween::PunchFactor(0.75f, 1, 0.5f), -0.25f);
  EXPECT_FLOAT_EQ(engine::Vector3Tween::PunchFactor(0.75f, 1, 0.0f), 0.0f);
  // A factor of exactly 0 at the end is what brings the scale back without a remainder.
  EXPECT_EQ(engine::Vector3Tween::PunchFactor(1.0f, 3, 1.0f), 0.0f);
}

TEST_F(TweenTest, ShakeStaysWithinStrengthReturnsAndRepeatsWithTheSeed) {
  const Vector3 home(1, 2, 3), strength(0.5f, 0.2f, 0.0f);
  auto run = [&](engine::Transform* x) {
    x->SetLocalPosition(home);
    // Seeding right before the shake is made gives both runs the same random numbers.
    engine::Random::InitState(42);
    Tween::ShakePosition(x, 1.0f, strength, 10, 90.0f);
    std::vector<Vector3> path;
    // 70 steps are about 1.17 s, past the 1 s shake, so the last point recorded is the position
    // after its end.
    for (int i = 0; i < 70; ++i) {
      engine.Step(kDt);
      path.push_back(x->localPosition());
    }
    return path;
  };
  const std::vector<Vector3> a = run(t);
  const std::vector<Vector3> b = run(Make("second"));
  EXPECT_EQ(a, b);
  bool moved = false;
  for (const Vector3& p : a) {
    EXPECT_LE(std::abs(p.x - home.x), strength.x + 1e-5f);
    EXPECT_LE(std::abs(p.y - home.y), strength.y + 1e-5f);
    // The strength along z is 0, so z must not change at all.
    EXPECT_EQ(p.z, home.z);
    // Without this, a shake that does nothing would pass the bounds above.
    moved = moved || std::abs(p.x - home.x) > 0.05f;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(a.back(), home);
}

}  // namespace
