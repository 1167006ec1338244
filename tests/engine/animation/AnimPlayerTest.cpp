// AnimPlayer: poses, fades, speeds, callbacks, events and its place after the tweens.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimPlayer.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace {

using engine::AnimationClip;
using engine::AnimPlayer;
using engine::AnimState;
using engine::FadeMode;
using engine::Keyframe;
using engine::Vector3;

// A clip moving the child "Arm" along x from x0 to x1 in a straight line over `length` seconds.
std::shared_ptr<AnimationClip> Line(const std::string& name, float length, float x0, float x1, bool loop = false) {
  auto clip = std::make_shared<AnimationClip>(name);
  clip->length = length;
  clip->loop = loop;
  engine::AnimationTrack track;
  track.path = "Arm";
  // Both tangents of both keys equal the average slope, so the curve between the keys stays
  // straight: Line("Bow", 1, 0, 10) is at 5 after half its length. The length must not be zero,
  // because the slope divides by it.
  const float slope = (x1 - x0) / length;
  track.position[0].keys = {Keyframe(0, x0, slope, slope), Keyframe(length, x1, slope, slope)};
  clip->tracks.push_back(track);
  return clip;
}

// A clip holding the child "Arm" at x.
std::shared_ptr<AnimationClip> Hold(const std::string& name, float length, float x) {
  return Line(name, length, x, x);
}

// The player sits on the parent, and the tracks reach its child by the path "Arm". Members are
// initialised in the order they are declared, so the engine must stay first and the root before
// the arm and the player.
class AnimPlayerTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::GameObject* root = engine.ActiveScene().CreateGameObject("character");
  engine::Transform* arm = engine.ActiveScene().CreateGameObject("Arm", root->transform())->transform();
  AnimPlayer* player = root->AddComponent<AnimPlayer>();
  std::vector<std::string> events;

  // The text carries the frame in which the callback ran. A fresh engine's first Step is frame 1,
  // so "end@2" means the second Step of the test.
  std::function<void()> Record(const std::string& name) {
    return [this, name] { events.push_back(name + "@" + std::to_string(engine::Time::frameCount())); };
  }
  float X() const { return arm->localPosition().x; }
};

TEST_F(AnimPlayerTest, SamplesTheClipOntoChildTransforms) {
  auto clip = std::make_shared<AnimationClip>("Reach");
  clip->length = 1.0f;
  engine::AnimationTrack track;
  track.path = "Arm";
  // The tangents match the slope of each line, so half a second gives the midpoints: x is at 1,
  // the turn about y at 45 degrees and the z scale at 1.5.
  track.position[0].keys = {Keyframe(0, 0, 2, 2), Keyframe(1, 2, 2, 2)};
  track.rotation[1].keys = {Keyframe(0, 0, 90, 90), Keyframe(1, 90, 90, 90)};
  track.scale[2].keys = {Keyframe(0, 1, 1, 1), Keyframe(1, 2, 1, 1)};
  clip->tracks.push_back(track);
  arm->SetLocalPosition({5, 6, 7});
  root->transform()->SetLocalPosition({9, 9, 9});

  player->Play(clip);
  engine.RunFrames(30);  // 0.5 s
  EXPECT_NEAR(arm->localPosition().x, 1.0f, 1e-4f);
  EXPECT_EQ(arm->localPosition().y, 6.0f);  // not animated: the rest value
  EXPECT_EQ(arm->localPosition().z, 7.0f);
  EXPECT_NEAR(engine::Quaternion::Angle(arm->localRotation(), engine::Quaternion::Euler(0, 45, 0)), 0.0f, 0.05f);
  EXPECT_NEAR(arm->localScale().z, 1.5f, 1e-4f);
  EXPECT_EQ(root->transform()->localPosition(), Vector3(9, 9, 9));  // no track for the root

  // With the 30 frames before, 1.5 s have passed on a 1 s clip. The state's time runs on beyond
  // the end while the sampled pose stays at the last key.
  engine.RunFrames(60);  // past the end: the last pose holds
  EXPECT_FLOAT_EQ(arm->localPosition().x, 2.0f);
  EXPECT_GT(player->GetState(clip)->normalizedTime(), 1.0f);
  EXPECT_TRUE(player->IsPlaying(clip));
}

TEST_F(AnimPlayerTest, PlayAtOnceKeepsTheTimeStopsTheOthersAndRestartsAFinishedClip) {
  auto a = Line("A", 1.0f, 0, 1);
  auto b = Hold("B", 1.0f, 7);
  AnimState& sa = player->Play(a);
  engine.RunFor(0.3f);
  EXPECT_NEAR(sa.time(), 0.3f, 1e-5f);
  EXPECT_EQ(&player->Play(a), &sa);
  EXPECT_NEAR(sa.time(), 0.3f, 1e-5f);  // continues

  player->Play(b);
  EXPECT_FALSE(sa.isPlaying());
  EXPECT_EQ(sa.time(), 0.0f);
  engine.Step(1 / 60.f);
  EXPECT_FLOAT_EQ(X(), 7.0f);

  player->Play(a);
  engine.RunFor(1.5f);
  EXPECT_GT(sa.time(), 1.0f);
  player->Play(a);  // played to its end: starts again
  EXPECT_EQ(sa.time(), 0.0f);
  // The restart is for a state past its end going forward. This one is already below 0 with a
  // negative speed, and Play must not rewind it.
  sa.SetNormalizedTime(-0.5f);
  sa.SetSpeed(-1.0f);
  player->Play(a);  // running backwards: keeps its time
  EXPECT_FLOAT_EQ(sa.normalizedTime(), -0.5f);
}

struct FadeCase {
  const char* name;
  FadeMode mode;
  float duration;
  float clipLength;
  float fadeSeconds;  // how long the fade from a fully playing state takes
};

void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

class AnimPlayerFade : public AnimPlayerTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(AnimPlayerFade, CrossFadesOverTheModesDuration) {
  const FadeCase& c = GetParam();
  auto from = Hold("From", 5.0f, 0);
  auto to = Hold("To", c.clipLength, 4);
  AnimState& sFrom = player->Play(from);
  engine.Step(0.1f);
  AnimState& sTo = player->Play(to, c.duration, c.mode);
  EXPECT_TRUE(player->IsPlaying(to));
  // IsPlaying asks whether the clip is the one being played towards, while the state's own
  // isPlaying stays true until its fade out is over.
  EXPECT_FALSE(player->IsPlaying(from));  // fading out
  EXPECT_TRUE(sFrom.isPlaying());

  engine.Step(c.fadeSeconds / 2);
  EXPECT_NEAR(sTo.weight(), 0.5f, 1e-5f);
  EXPECT_NEAR(sFrom.weight(), 0.5f, 1e-5f);
  EXPECT_NEAR(X(), 2.0f, 1e-4f);  // the average by weight

  // The small excess carries the fade past its end despite float rounding. A state whose weight
  // has faded to zero is stopped, and its time goes back to 0.
  engine.Step(c.fadeSeconds / 2 + 1e-4f);
  EXPECT_EQ(sTo.weight(), 1.0f);
  EXPECT_FALSE(sFrom.isPlaying());
  EXPECT_EQ(sFrom.time(), 0.0f);
  EXPECT_EQ(X(), 4.0f);
}

// The normalized case scales by the length of the clip that fades in: 0.5 of 3 s is 1.5 s, whereas
// the outgoing 5 s clip would give 2.5 s.
INSTANTIATE_TEST_SUITE_P(Modes, AnimPlayerFade,
                         ::testing::Values(FadeCase{"fixedSpeed", FadeMode::FixedSpeed, 1.0f, 3.0f, 1.0f},
                                           FadeCase{"fixedDuration", FadeMode::FixedDuration, 0.4f, 3.0f, 0.4f},
                                           FadeCase{"normalized", FadeMode::NormalizedDuration, 0.5f, 3.0f, 1.5f}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(AnimPlayerTest, FixedSpeedFadeOfAPartlyFadedStateIsShorter) {
  auto a = Hold("A", 5, 0);
  auto b = Hold("B", 5, 4);
  player->Play(a);
  AnimState& sb = player->Play(b, 1.0f, FadeMode::FixedSpeed);
  engine.Step(0.5f);
  AnimState& sa = player->Play(a, 1.0f, FadeMode::FixedSpeed);  // a is at 0.5: half a fade left
  // At this fixed speed a full change of weight takes 1 s. a rises from 0.5 to 1 and so needs 0.5
  // s, in which b falls from 0.5 to 0 and stops.
  engine.Step(0.5f + 1e-4f);
  EXPECT_EQ(sa.weight(), 1.0f);
  EXPECT_FALSE(sb.isPlaying());
}

TEST_F(AnimPlayerTest, FadeFromNothingBlendsWithTheRestPose) {
  arm->SetLocalPosition({1, 0, 0});
  auto clip = Hold("In", 5, 4);
  player->Play(clip, 1.0f, FadeMode::FixedSpeed);
  // The weight that no clip holds goes to the rest pose: 0.5 of the clip's 4 plus 0.5 of the rest
  // value 1 makes 2.5.
  engine.Step(0.5f);
  EXPECT_NEAR(X(), 2.5f, 1e-4f);
}

TEST_F(AnimPlayerTest, NegativeSpeedPlaysBackwardAndHoldsAtTheStart) {
  auto clip = Line("Bow", 1.0f, 0, 10);
  AnimState& s = player->Play(clip);
  // At speed -2 a step of 0.25 s moves this 1 s clip by 0.5, so the times are 1, 0.5, 0 and -0.5.
  // The end of a backward run is 0, reached in the second step; the third does not report it
  // again.
  s.SetNormalizedTime(1.0f);
  s.SetSpeed(-2.0f);
  s.SetEndCallback(Record("end"));
  engine.Step(0.25f);
  EXPECT_FLOAT_EQ(s.normalizedTime(), 0.5f);
  EXPECT_NEAR(X(), 5.0f, 1e-4f);
  engine.Step(0.25f);
  engine.Step(0.25f);
  EXPECT_FLOAT_EQ(s.normalizedTime(), -0.5f);  // not held at 0...
  EXPECT_EQ(X(), 0.0f);                        // ...but the pose is
  EXPECT_EQ(events, (std::vector<std::string>{"end@2"}));
}

TEST_F(AnimPlayerTest, NormalizedTimeCallbacksRunWhenPassedEitherWay) {
  auto clip = Line("Bow", 1.0f, 0, 1);
  AnimState& s = player->Play(clip);
  s.AddCallback(0.5f, Record("half"));
  s.SetEndCallback(Record("end"));
  for (int i = 0; i < 6; ++i) engine.Step(0.25f);  // to 1.5: half at 2, end at 4, not again
  // From 1.5 the steps go to 1.25, 1, 0.75 and 0.5. Passing 1 in frame 8 does not run the end
  // callback, because a backward run ends at 0. Steps of 0.25 are exact in binary, so the time
  // lands on 0.5 itself, which counts as passed.
  s.SetSpeed(-1.0f);
  for (int i = 0; i < 4; ++i) engine.Step(0.25f);  // back to 0.5 (frame 10)
  EXPECT_EQ(events, (std::vector<std::string>{"half@2", "end@4", "half@10"}));
}

TEST_F(AnimPlayerTest, LoopingClipsRunCallbacksEveryLoop) {
  auto clip = Line("Spin", 1.0f, 0, 1, /*loop=*/true);
  AnimState& s = player->Play(clip);
  s.AddCallback(0.5f, Record("half"));
  s.SetEndCallback(Record("end"));
  for (int i = 0; i < 9; ++i) engine.Step(0.25f);
  EXPECT_EQ(events, (std::vector<std::string>{"half@2", "end@4", "half@6", "end@8"}));
  EXPECT_NEAR(X(), 0.25f, 1e-4f);  // the pose wraps
}

TEST_F(AnimPlayerTest, PlayingAgainClearsTheCallbacksEvenThoseDueThisFrame) {
  auto clip = Line("Bow", 1.0f, 0, 1);
  AnimState& s = player->Play(clip);
  s.AddCallback(0.5f, Record("stale"));
  s.SetEndCallback(Record("stale-end"));
  engine.Step(0.25f);
  AnimState& again = player->Play(clip);  // before either is reached
  EXPECT_EQ(&again, &s);
  EXPECT_EQ(s.callbackCount(), 0);
  // Reaching 1 makes this callback and the end callback due in the same step, and this one runs
  // first. The Play inside also removes the callback that is running, so the player must keep the
  // callable alive until it returns. The negative speed then keeps the state away from its forward
  // end.
  s.AddCallback(1.0f, [&] {
    events.push_back("ground");
    player->Play(clip);  // clears the end callback due in the same step
    s.SetNormalizedTime(0.99f);
    s.SetSpeed(-1.0f);
  });
  s.SetEndCallback(Record("end"));
  engine.RunFor(1.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"ground"}));
  EXPECT_LT(s.normalizedTime(), 0.99f);  // rising
}

TEST_F(AnimPlayerTest, AStateBeingReplacedRunsItsTimeCallbacksButNotItsEnd) {
  auto a = Line("A", 1.0f, 0, 1);
  auto b = Hold("B", 5.0f, 3);
  AnimState& s = player->Play(a);
  s.AddCallback(0.9f, Record("late"));
  s.SetEndCallback(Record("end"));
  engine.Step(0.8f);
  player->Play(b, 1.0f, FadeMode::FixedSpeed);  // a fades out while it plays on past its end
  // In this step a goes from 0.8 to 1.05, past both 0.9 and its end at 1, with weight still left
  // in the fade. The callback at 0.9 is due, but the end no longer counts for a state that is
  // being replaced.
  engine.Step(0.25f);
  engine.Step(0.25f);
  EXPECT_EQ(events, (std::vector<std::string>{"late@2"}));
}

TEST_F(AnimPlayerTest, ThrowingCallbackIsLoggedAndTheOthersRun) {
  auto clip = Line("Bow", 1.0f, 0, 1);
  AnimState& s = player->Play(clip);
  s.AddCallback(0.5f, [] { throw std::runtime_error("bad callback"); });
  s.SetEndCallback(Record("end"));
  engine::LogCapture cap;
  // One step covers the whole clip, so both callbacks are due in frame 1, the throwing one first.
  // The exception must neither leave Step nor skip the end callback.
  engine.Step(1.0f);
  EXPECT_TRUE(cap.ContainsFragment("bad callback"));
  EXPECT_EQ(events, (std::vector<std::string>{"end@1"}));
}

TEST_F(AnimPlayerTest, ClipEventsReachTheListeners) {
  auto clip = Line("Step", 1.0f, 0, 1);
  clip->events = {{0.25f, "LeftFoot"}, {0.75f, "RightFoot"}};
  player->OnAnimationEvent.AddKeyed(this, [this](const engine::AnimationEvent& e) {
    events.push_back(e.name + "@" + std::to_string(engine::Time::frameCount()));
  });
  player->Play(clip);
  for (int i = 0; i < 5; ++i) engine.Step(0.2f);
  EXPECT_EQ(events, (std::vector<std::string>{"LeftFoot@2", "RightFoot@4"}));
}

TEST_F(AnimPlayerTest, TransitionPlaysWithItsFadeAndSpeed) {
  auto from = Hold("From", 5, 0);
  auto clip = Line("Kneel", 2.0f, 0, 8);
  engine::ClipTransition kneel{clip, 0.25f, FadeMode::NormalizedDuration, 2.0f};
  player->Play(from);
  AnimState& s = player->Play(kneel);
  EXPECT_EQ(s.speed(), 2.0f);
  // The fade is 0.25 of the clip's 2 s, thus 0.5 s, and the speed of 2 does not shorten it: after
  // 0.25 s the weight is half. The clip's time does follow the speed, 0.25 x 2 = 0.5.
  engine.Step(0.25f);  // a quarter of the half-second fade... at speed 2, time 0.5
  EXPECT_NEAR(s.weight(), 0.5f, 1e-5f);
  EXPECT_NEAR(s.time(), 0.5f, 1e-5f);
}

TEST_F(AnimPlayerTest, RunsAfterTheTweensAndOnlyWhileEnabled) {
  auto clip = Hold("Pose", 5, 3);
  player->Play(clip);
  engine::Tween::Move(arm, {10, 0, 0}, 0.5f);
  engine.Step(0.1f);
  EXPECT_EQ(X(), 3.0f);  // the animation writes last

  AnimState& s = *player->GetState(clip);
  player->SetEnabled(false);
  const float time = s.time();
  engine.Step(0.1f);
  EXPECT_EQ(s.time(), time);
  EXPECT_GT(X(), 3.0f);  // only the tween moved it
  player->SetEnabled(true);
  engine.Step(0.1f);
  EXPECT_GT(s.time(), time);
}

// Players advance in the order they were enabled, one enabled again going last. One that leaves
// during a pass (disabled or destroyed by an earlier player's callback) is skipped from then on,
// one enabled during a pass advances from the next, and a removed one leaves the module.
TEST(AnimationModule, PlayersAdvanceInTheOrderEnabledAndMayLeaveDuringAPass) {
  engine::Engine e;
  auto beat = Line("Beat", 1.0f, 0, 1, /*loop=*/true);  // one loop per 1 s frame
  std::vector<std::string> advanced;
  std::function<void()> duringA;  // run once, from A's callback
  std::map<std::string, AnimPlayer*> players;
  for (const char* name : {"A", "B", "C", "D", "E"}) {
    engine::GameObject* go = e.ActiveScene().CreateGameObject(name);
    e.ActiveScene().CreateGameObject("Arm", go->transform());
    AnimPlayer* p = go->AddComponent<AnimPlayer>([name](AnimPlayer& q) { q.SetEnabled(std::string(name) != "E"); });
    // The callback outlives this turn of the loop, so it takes its own copy of the name. Passing
    // 0.5 once a frame makes the list show which players advanced. E starts disabled, yet its Play
    // is accepted and takes effect once it is enabled.
    p->Play(beat).AddCallback(0.5f, [&, name = std::string(name)] {
      advanced.push_back(name);
      // The function is emptied before it is called, so A's callback in the next frame does not
      // repeat it.
      if (name == "A" && duringA) std::exchange(duringA, nullptr)();
    });
    players[name] = p;
  }
  auto frame = [&] {
    advanced.clear();
    e.Step(1.0f);
    return advanced;
  };
  players["B"]->SetEnabled(false);
  players["B"]->SetEnabled(true);
  EXPECT_EQ(frame(), (std::vector<std::string>{"A", "C", "D", "B"}));

  // This runs from A while the pass is under way: C and D are skipped though they come before B,
  // and E waits for the next pass. D's player stops advancing at once, before its object is
  // removed.
  duringA = [&] {
    players["C"]->SetEnabled(false);
    engine::Destroy(players["D"]->gameObject());
    players["E"]->SetEnabled(true);
  };
  EXPECT_EQ(frame(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(frame(), (std::vector<std::string>{"A", "B", "E"})) << "D was removed at the end of the last frame";
  players["C"]->SetEnabled(true);
  EXPECT_EQ(frame(), (std::vector<std::string>{"A", "B", "E", "C"}));
  EXPECT_EQ(e.GetModule<engine::AnimationModule>().playerCount(), 4);
}

TEST_F(AnimPlayerTest, UnsetClipIsAnError) {
  EXPECT_THROW(player->Play(engine::Ref<AnimationClip>()), engine::MissingReferenceError);
  EXPECT_THROW(player->Play(engine::Ref<AnimationClip>(), 0.5f), engine::MissingReferenceError);
  EXPECT_FALSE(player->IsPlaying(engine::Ref<AnimationClip>()));
}

}  // namespace
