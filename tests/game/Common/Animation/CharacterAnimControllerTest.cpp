// The kneeling character's pose machine: kneel, the move into the knocking pose, bows cycling
// through their clips, requests while rising, bow speeds, knocks reported, idle-mode sets.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Animation/CharacterAnimController.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"

namespace {

using engine::AnimationClip;
using engine::AudioClip;
using engine::Ref;

// Runs a CharacterAnimController in an engine with short made-up clips and reads its poses from
// the player's states. The first TryKnock kneels, the second starts the move into the knocking
// pose, and the end of that move begins a bow by itself; later requests bow again. A bow plays
// forwards to its end, raises the ground event counted in knocks, then runs backwards, so the sign
// of its speed tells its direction. Its speed is the set's own speed times KnockSpeed, which the
// blend channel changes. Sounds are checked through the audio module's recorder.
constexpr float kDt = 1 / 60.f;

// Builds a clip with one track that turns the child "Body" from 0 to 80 over its length. SetUp
// must create a child of that name; its angle then shows how far a bow has gone.
std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop = false) {
  auto clip = std::make_shared<AnimationClip>(name);
  clip->length = length;
  clip->loop = loop;
  engine::AnimationTrack track;
  track.path = "Body";
  track.rotation[0].keys = {engine::Keyframe(0, 0), engine::Keyframe(length, 80)};
  clip->tracks.push_back(track);
  return clip;
}

class CharacterAnimControllerTest : public ::testing::Test {
 protected:
  // Declared first, so it is destroyed after the other members; c and player point to components
  // in its scene.
  engine::Engine engine;
  std::vector<std::shared_ptr<AnimationClip>> idles{Clip("Idle0", 2.0f), Clip("Idle1", 3.0f)};
  std::shared_ptr<AnimationClip> kneel = Clip("Kneel", 0.5f);
  std::shared_ptr<AnimationClip> kneelToKnock = Clip("KneelToKnock", 0.4f);
  std::vector<std::shared_ptr<AnimationClip>> bows{Clip("Bow0", 1.0f), Clip("Bow1", 1.0f), Clip("Bow2", 1.0f)};
  std::shared_ptr<AnimationClip> lazy = Clip("Lazy", 1.0f);
  std::shared_ptr<AnimationClip> lazyLoop = Clip("LazyLoop", 1.0f, /*loop=*/true);
  std::shared_ptr<AnimationClip> defaultLazy = Clip("DefaultLazy", 2.0f, /*loop=*/true);
  // SetUp hands these out by index: 0 for the kneel, 1 and 2 for the bows, 3 for LazyAnim and 4
  // for DefaultLazyAnim.
  std::vector<std::shared_ptr<AudioClip>> sounds{
      std::make_shared<AudioClip>("KneelSound", 0.5f), std::make_shared<AudioClip>("Knock0", 0.3f),
      std::make_shared<AudioClip>("Knock1", 0.3f), std::make_shared<AudioClip>("LazySound", 1.0f),
      std::make_shared<AudioClip>("DefaultLazySound", 2.0f)};
  std::shared_ptr<VoidEventChannelSO> knockedGround = std::make_shared<VoidEventChannelSO>("KnockedGroundChannel");
  std::shared_ptr<FloatEventChannelSO> speedBlend = std::make_shared<FloatEventChannelSO>("KnockSpeedChangeEvent");
  int knocks = 0;
  CharacterAnimController* c = nullptr;
  engine::AnimPlayer* player = nullptr;

  void SetUp() override {
    // A fixed seed makes the random draws the same on each run.
    engine::Random::InitState(7);
    knockedGround->OnEventRaised.AddKeyed(this, [this] { ++knocks; });
    engine::ActivationBatch batch;
    engine::GameObject* go = engine.ActiveScene().CreateGameObject("Character");
    engine.ActiveScene().CreateGameObject("Body", go->transform());
    player = go->AddComponent<engine::AnimPlayer>();
    auto* voice = go->AddComponent<engine::AudioSource>();
    voice->playOnAwake = false;
    c = go->AddComponent<CharacterAnimController>();
    c->CharacterAudio = voice;
    for (auto& clip : idles) c->IdleAnimClips.push_back(clip);
    c->KneelTransition = {kneel, 0.25f, engine::FadeMode::FixedSpeed, 1.0f};
    c->KneelToKnockAnim = kneelToKnock;
    c->KneelAudio = sounds[0];
    c->KnockedGroundEvent = knockedGround;
    c->KnockSpeedChangeEvent = speedBlend;
    for (auto& clip : bows) c->knockAnim.clip->push_back(clip);
    c->knockAnim.audio->assign({sounds[1], sounds[2]});
    c->LazyAnim.clip->push_back(lazy);
    c->LazyAnim.audio->push_back(sounds[3]);
    c->DefaultLazyAnim.clip->push_back(defaultLazy);
    c->DefaultLazyAnim.audio->push_back(sounds[4]);
  }

  bool Playing(const std::shared_ptr<AnimationClip>& clip) const { return player->IsPlaying(clip); }
  // The clip's state; a clip never played fails the test (by exception) instead of crashing it.
  engine::AnimState& State(const std::shared_ptr<AnimationClip>& clip) const {
    engine::AnimState* s = player->GetState(clip);
    if (!s) throw std::runtime_error(clip->name() + " has never been played");
    return *s;
  }
  // Steps until pred holds (at most `seconds`); returns the frames stepped.
  template <class Pred>
  int StepUntil(Pred pred, float seconds = 30.0f) {
    int frames = 0;
    // The condition is tested before the first step, so one that already holds returns 0. Running
    // out of time is not a failure here: callers have to check the outcome themselves.
    while (!pred() && frames < static_cast<int>(seconds / kDt)) {
      engine.Step(kDt);
      ++frames;
    }
    return frames;
  }
  // Idle, kneel, the move: until the first bow has started by itself.
  void ReachKnockingPose() {
    engine.Step(kDt);
    c->TryKnock();
    // Outlasts the 0.5 s kneel clip, so the second request comes after its end.
    engine.RunFor(0.6f);
    c->TryKnock();
    // The flag turns true as the 0.4 s move ends, so callers get a bow that has only just begun.
    StepUntil([&] { return c->isReadyToKnock; });
  }
  std::vector<std::string> SoundsStarted() {
    std::vector<std::string> names;
    for (const auto& v : engine.GetModule<engine::AudioModule>().recorder()->started) names.push_back(v.clipName);
    return names;
  }
};

TEST_F(CharacterAnimControllerTest, OneRequestKneelsTheSecondMovesAndItsEndStartsTheFirstBow) {
  engine.Step(kDt);
  // The idle clip is drawn at random, so either one will do.
  EXPECT_TRUE(Playing(idles[0]) || Playing(idles[1]));
  EXPECT_FALSE(c->hasKneeledDown);

  c->TryKnock();
  EXPECT_TRUE(Playing(kneel));
  EXPECT_TRUE(c->hasKneeledDown);
  EXPECT_FALSE(c->isReadyToKnock);
  EXPECT_EQ(SoundsStarted(), (std::vector<std::string>{"KneelSound"}));
  // Six times the kneel's length: without a second request the character stays down and no bow
  // starts.
  engine.RunFor(3.0f);
  EXPECT_EQ(knocks, 0);
  for (auto& bow : bows) EXPECT_FALSE(player->GetState(bow)) << bow->name();

  c->TryKnock();
  EXPECT_TRUE(Playing(kneelToKnock));
  EXPECT_FALSE(c->isReadyToKnock);
  engine.RunFor(0.3f);
  EXPECT_FALSE(c->isReadyToKnock);
  // About 0.1 s of the move is left, which is 6 frames; the bound below allows one more.
  const int frames = StepUntil([&] { return c->isReadyToKnock; });
  EXPECT_LE(frames, 7);  // the move's 0.4 s end
  EXPECT_TRUE(Playing(bows[1]));  // the first bow plays clip 1
  EXPECT_EQ(c->currentKnockAnimIndex, 1);
  EXPECT_FLOAT_EQ(State(bows[1]).speed(), 2.0f);  // the authored KnockSpeed before any blend
  EXPECT_EQ(knocks, 0);

  const int toGround = StepUntil([&] { return knocks > 0; });
  EXPECT_NEAR(static_cast<float>(toGround) * kDt, 0.5f, 2 * kDt);  // 1 s clip at speed 2
  EXPECT_EQ(knocks, 1);
  // StepUntil stops right after the frame of the knock, so the turn upwards belongs to that same
  // frame.
  EXPECT_FLOAT_EQ(State(bows[1]).speed(), -2.0f);
}

TEST_F(CharacterAnimControllerTest, BowsCycleThroughTheClipsAndEachEndKnocksOnce) {
  ReachKnockingPose();
  // Begins with the bow that started by itself, which is clip 1.
  std::vector<int> played{c->currentKnockAnimIndex};
  // At speed 2 the 1 s clip takes 0.5 s down and 0.5 s up; the remaining 0.5 s must not bring a
  // second knock.
  engine.RunFor(1.5f);
  EXPECT_EQ(knocks, 1);
  for (int request = 0; request < 3; ++request) {
    c->TryKnock();
    played.push_back(c->currentKnockAnimIndex);
    EXPECT_TRUE(Playing(bows[static_cast<size_t>(c->currentKnockAnimIndex)]));
    engine.RunFor(1.5f);  // down, the knock, back up
    EXPECT_EQ(knocks, request + 2);
  }
  // The index goes up by one per bow and wraps after the third clip: 1, 2, 0, 1.
  EXPECT_EQ(played, (std::vector<int>{1, 2, 0, 1}));
  std::vector<std::string> knockSounds;
  for (const std::string& s : SoundsStarted())
    if (s.rfind("Knock", 0) == 0 && s != "KneelSound") knockSounds.push_back(s);
  EXPECT_EQ(knockSounds.size(), 4u);  // one sound per bow end
}

TEST_F(CharacterAnimControllerTest, RequestWhileRisingAboveTheLimitOnlyRenewsTheCallback) {
  c->knockAnim.clip->assign({bows[0]});  // one clip: every request is for the same state
  ReachKnockingPose();
  engine::AnimState& bow = State(bows[0]);
  StepUntil([&] { return knocks == 1; });
  // The turn sets the state to 0.99, just short of the clip's end, before it starts to run
  // backwards.
  EXPECT_FLOAT_EQ(bow.normalizedTime(), 0.99f);

  // Rising at speed 2 covers 2/60, about 0.033, per frame, so this stops between roughly 0.67 and
  // 0.7, above the limit.
  StepUntil([&] { return bow.normalizedTime() <= 0.7f; });
  const float at = bow.normalizedTime();
  c->TryKnock();
  EXPECT_EQ(bow.normalizedTime(), at);
  EXPECT_FLOAT_EQ(bow.speed(), -2.0f);  // still rising
  // The renewed callback replaces the earlier one instead of joining it.
  EXPECT_EQ(bow.callbackCount(), 1);

  StepUntil([&] { return bow.normalizedTime() <= 0.3f; });
  c->TryKnock();
  EXPECT_FLOAT_EQ(bow.speed(), 2.0f);  // turned down at once
  // From about 0.3 to the end at speed 2 takes some 0.35 s, well within the 1 s allowed.
  StepUntil([&] { return knocks == 2; }, 1.0f);
  EXPECT_EQ(knocks, 2);
}

TEST_F(CharacterAnimControllerTest, UnansweredBowRisesToItsStartAndHoldsThenTheNextRequestBowsFromThere) {
  c->knockAnim.clip->assign({bows[0]});
  ReachKnockingPose();
  engine::AnimState& bow = State(bows[0]);
  engine.RunFor(2.0f);  // down 0.5 s, up 0.5 s, then holding
  EXPECT_EQ(knocks, 1);
  // The state's time runs on below zero while the pose stays on the first key, where Body's angle
  // is 0.
  EXPECT_LT(bow.normalizedTime(), 0.0f);
  EXPECT_NEAR(player->transform()->Find("Body")->localEulerAngles().x, 0.0f, 1e-3f);
  c->TryKnock();
  // The request puts the time back to exactly 0; starting from the negative time would delay the
  // knock.
  EXPECT_EQ(bow.normalizedTime(), 0.0f);
  EXPECT_FLOAT_EQ(bow.speed(), 2.0f);
  // The 0.5 s way down plus 3 frames of margin.
  engine.RunFor(0.55f);
  EXPECT_EQ(knocks, 2);
}

// One blend value raised on the channel and the KnockSpeed expected from it.
struct SpeedCase {
  const char* name;
  float blend;
  float factor;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class CharacterBowSpeed : public CharacterAnimControllerTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(CharacterBowSpeed, BowsRunAndRiseAtTheBlendsFactor) {
  const SpeedCase& p = GetParam();
  // A set speed other than 1 shows that it is multiplied by the factor: 1.5 * 4 = 6 for the
  // fastest case, 1.5 * 0.1 = 0.15 for the slowest.
  c->knockAnim.speed = 1.5f;
  engine.Step(kDt);
  speedBlend->RaiseEvent(p.blend);
  EXPECT_FLOAT_EQ(c->KnockSpeed, p.factor);
  ReachKnockingPose();
  engine::AnimState& bow = State(bows[1]);
  EXPECT_FLOAT_EQ(bow.speed(), 1.5f * p.factor);
  // The slowest bow needs 1 / 0.15, about 6.7 s or 400 frames, and the fastest about 10 frames, so
  // 20 s covers both.
  const int frames = StepUntil([&] { return knocks == 1; }, 20.0f);
  EXPECT_NEAR(static_cast<float>(frames) * kDt, 1.0f / (1.5f * p.factor), 2 * kDt);
  EXPECT_FLOAT_EQ(bow.speed(), -1.5f * p.factor);  // rises at the same rate
}

INSTANTIATE_TEST_SUITE_P(Blends, CharacterBowSpeed,
                         ::testing::Values(SpeedCase{"fastest", 1.0f, 4.0f}, SpeedCase{"slowest", 0.0f, 0.1f}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(CharacterAnimControllerTest, ABowInProgressKeepsItsSpeedUntilItsEnd) {
  ReachKnockingPose();
  engine::AnimState& bow = State(bows[1]);
  // Raised just after the bow began: KnockSpeed changes, but the running state keeps its 2.
  speedBlend->RaiseEvent(1.0f);
  engine.Step(kDt);
  EXPECT_FLOAT_EQ(bow.speed(), 2.0f);
  StepUntil([&] { return knocks == 1; });
  EXPECT_FLOAT_EQ(bow.speed(), -4.0f);  // the bow end uses the new factor
}

TEST_F(CharacterAnimControllerTest, WithoutTheChannelItBowsButReportsNothing) {
  // Clears only the controller's reference. The fixture still listens to the channel, so a count
  // of 0 means that nothing was raised.
  c->KnockedGroundEvent.Reset();
  ReachKnockingPose();
  engine.RunFor(1.0f);
  EXPECT_EQ(knocks, 0);
  EXPECT_LT(State(bows[1]).speed(), 0.0f);  // it reached the ground and rises
  // The knock sound still plays, so the bow's end is handled without the channel.
  EXPECT_EQ(SoundsStarted().back().rfind("Knock", 0), 0u);
}

TEST_F(CharacterAnimControllerTest, IdleClipsChainAtRandomUntilAKneel) {
  engine.Step(kDt);
  // Count the idle clips begun: a change of clip, or the same clip starting over.
  int starts = 0;
  const AnimationClip* last = nullptr;
  float lastTime = 0.0f;
  for (int i = 0; i < 600; ++i) {
    for (auto& idle : idles) {
      if (!Playing(idle)) continue;
      const float time = State(idle).time();
      // The pointer alone would miss the same clip drawn twice in a row; its time jumping back
      // reveals that.
      if (idle.get() != last || time < lastTime) ++starts;
      last = idle.get();
      lastTime = time;
    }
    engine.Step(kDt);
  }
  // Even if only the 3 s clip were drawn, clips would begin at about 0, 3, 6 and 9 s, which makes
  // 4.
  EXPECT_GE(starts, 4);  // 10 s of clips of 2 and 3 s, chained
  c->TryKnock();
  // Longer than either idle clip, so an idle chain still running would have replaced the kneel by
  // now.
  engine.RunFor(5.0f);
  EXPECT_TRUE(Playing(kneel));
  EXPECT_TRUE(c->hasKneeledDown);
}

TEST_F(CharacterAnimControllerTest, IdleModeHandsOverToTheDefaultLoopUnlessItLoops) {
  int played = 0, ended = 0;
  c->LazyAnim.OnPlayed = std::make_shared<engine::SceneEvent<>>();
  c->LazyAnim.OnPlayed->AddPersistentListener([&] { ++played; });
  c->LazyAnim.OnEnded = std::make_shared<engine::SceneEvent<>>();
  c->LazyAnim.OnEnded->AddPersistentListener([&] { ++ended; });
  ReachKnockingPose();
  c->Lazy();
  EXPECT_EQ(played, 1);
  EXPECT_TRUE(Playing(lazy));
  EXPECT_EQ(SoundsStarted().back(), "LazySound");
  // Just past the end of the 1 s clip, which is not set to loop: it ends once and the default set
  // takes over.
  engine.RunFor(1.1f);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(Playing(defaultLazy));
  EXPECT_EQ(SoundsStarted().back(), "DefaultLazySound");
  EXPECT_TRUE(engine.GetModule<engine::AudioModule>().recorder()->started.back().loop);
  EXPECT_TRUE(c->isReadyToKnock);  // idle mode changes no pose flag

  // Taken while the default sound still loops, so the comparison after the bow counts the stop
  // made in between.
  const size_t stopsBefore = engine.GetModule<engine::AudioModule>().recorder()->stopped.size();
  c->TryKnock();  // bows at once from idle mode
  EXPECT_TRUE(Playing(bows[static_cast<size_t>(c->currentKnockAnimIndex)]));
  const int before = knocks;
  StepUntil([&] { return knocks > before; }, 2.0f);
  EXPECT_EQ(knocks, before + 1);
  EXPECT_EQ(SoundsStarted().back().rfind("Knock", 0), 0u);  // the knock sound replaced the loop
  EXPECT_EQ(engine.GetModule<engine::AudioModule>().recorder()->stopped.size(), stopsBefore + 1);

  c->LazyAnim.clip->assign({lazyLoop});
  // The set's own flag is needed beside the looping clip: it is what keeps the default set from
  // taking over.
  c->LazyAnim.isLoop = true;
  c->Lazy();
  engine.RunFor(3.05f);
  // One end from the first run plus three from 3.05 s of a 1 s loop.
  EXPECT_EQ(ended, 4);  // once per loop, and no hand-over
  EXPECT_TRUE(Playing(lazyLoop));
  EXPECT_FALSE(Playing(defaultLazy));
}

TEST_F(CharacterAnimControllerTest, EmptySoundListPlaysNothingAndStopsTheVoice) {
  c->knockAnim.audio->clear();
  ReachKnockingPose();
  // A looping sound does not end by itself, so the silence checked below must come from the bow's
  // end.
  c->PlayAudio(sounds[4], true);
  const size_t started = SoundsStarted().size();
  StepUntil([&] { return knocks == 1; });
  EXPECT_EQ(SoundsStarted().size(), started);
  EXPECT_FALSE(c->CharacterAudio->isPlaying());
}

TEST_F(CharacterAnimControllerTest, DisabledControllerIgnoresTheSpeedBlend) {
  c->SetEnabled(false);
  speedBlend->RaiseEvent(1.0f);
  // Still the authored value: the blend of 1 would have made it 4.
  EXPECT_FLOAT_EQ(c->KnockSpeed, 2.0f);
  c->SetEnabled(true);
  speedBlend->RaiseEvent(0.5f);
  // Halfway between the factors 0.1 and 4: 0.1 + 0.5 * 3.9 = 2.05.
  EXPECT_FLOAT_EQ(c->KnockSpeed, 2.05f);
}

}  // namespace
