// The knocker: the count, its progress and the speed blend per knock, the decay after a pause,
// the shadow copies' places and alpha, the clip-set choice, knock and idle modes, the name.
#include <gtest/gtest.h>

#include "KnockerTestKit.h"
#include "engine/audio/Haptics.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace {

using knockertest::kDt;
using engine::Vector3;

void ExpectNear(const std::vector<float>& got, const std::vector<float>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "at " << i;
}

class KnockerModesTest : public knockertest::KnockerTest {
 protected:
  // First frame, then the first accepted request (knock mode), with the records cleared.
  void EnterKnockMode() {
    engine.Step(kDt);
    knocker->TryKnock();
    ClearRecords();
  }
  std::vector<float> Amplitudes() const {
    std::vector<float> a;
    for (const auto& p : engine::Haptics::Recorder()->pulses) a.push_back(p.amplitude);
    return a;
  }
};

TEST_F(KnockerModesTest, QuickKnocksClimbToTheMaximumAndHoldIt) {
  EnterKnockMode();
  for (int knock = 0; knock < 6; ++knock) {
    knocker->OnKnockGround();
    engine.RunFor(0.2f);  // below the 0.3 s pause
  }
  EXPECT_EQ(count.raised, (std::vector<int>{1, 2, 3, 4, 5, 5}));
  EXPECT_EQ(progress.raised, (std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f}));
  ExpectNear(speed.raised, progress.raised);  // the linear test curve maps progress to itself
  // Progress + 0.1 per knock (1.1 at the top), which the device gets clamped to 1.
  ExpectNear(Amplitudes(), {0.3f, 0.5f, 0.7f, 0.9f, 1.0f, 1.0f});
  for (const auto& p : engine::Haptics::Recorder()->pulses) {
    EXPECT_EQ(p.frequency, 0.0f);
    EXPECT_EQ(p.duration, 0.2f);
  }
}

TEST_F(KnockerModesTest, APauseDropsTheCountOneStepAtATimeWithoutTouchingTheSpeed) {
  EnterKnockMode();
  knocker->SetKnockCount(5);
  ClearRecords();
  // Frames of 1/64 s (exact in binary): 0.3 s is 19.2 frames, so the timer first exceeds it
  // on frame 20.
  constexpr float kExactDt = 1.0f / 64;
  std::vector<int> dropFrames;
  for (int frame = 1; frame <= 120; ++frame) {
    const std::size_t before = count.raised.size();
    engine.Step(kExactDt);
    if (count.raised.size() > before) dropFrames.push_back(frame);
  }
  EXPECT_EQ(count.raised, (std::vector<int>{4, 3, 2, 1, 0}));
  ExpectNear(progress.raised, {0.8f, 0.6f, 0.4f, 0.2f, 0.0f});
  EXPECT_TRUE(speed.raised.empty());
  // The timer starts again from 0 after each drop (the frame's remainder is not carried over).
  EXPECT_EQ(dropFrames, (std::vector<int>{20, 40, 60, 80, 100}));
}

TEST_F(KnockerModesTest, KnocksFurtherApartThanThePauseNeverBuildTheCount) {
  EnterKnockMode();
  for (int knock = 0; knock < 4; ++knock) {
    knocker->OnKnockGround();
    engine.RunFor(0.4f);
  }
  EXPECT_EQ(count.raised, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0}));
}

TEST_F(KnockerModesTest, ShadowsSlideOutAndFadeInWithTheCount) {
  // Before the first request the shadows are hidden, sit on the character and keep their colour.
  engine.Step(kDt);
  for (auto* s : shadows) {
    EXPECT_FALSE(s->gameObject()->activeSelf());
    EXPECT_EQ(s->transform()->position(), Vector3(0, 0, 0));
    EXPECT_EQ(Alpha(s), 1.0f);
  }
  EXPECT_EQ(knocker->shadowAvatarTargetPos, (std::vector<Vector3>{{-2, 0, 1}, {2, 0, 1}}));
  knocker->TryKnock();
  for (auto* s : shadows) EXPECT_TRUE(s->gameObject()->activeSelf());

  const float expectedT[] = {0, 0, 0, 0.25f, 0.75f, 1};
  for (int n = 0; n <= 5; ++n) {
    SCOPED_TRACE(n);
    knocker->SetKnockCount(n);
    engine.Step(kDt);
    const float t = expectedT[n];
    for (std::size_t i = 0; i < shadows.size(); ++i) {
      const Vector3 p = shadows[i]->transform()->position();
      const Vector3 want = knocker->shadowAvatarTargetPos[i] * t;
      EXPECT_NEAR(p.x, want.x, 1e-5f);
      EXPECT_NEAR(p.z, want.z, 1e-5f);
      EXPECT_NEAR(Alpha(shadows[i]), t, 1e-5f);
    }
    EXPECT_EQ(shadows[0]->gameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>()->material().color().b, 0.6f);
  }

  // Forced: knocks and decays change the count, the shadows stay put.
  knocker->isShadowAvatarForcing = true;
  knocker->SetKnockCount(3);  // stores 0.6 as the held progress
  engine.RunFor(2.0f);
  EXPECT_EQ(knocker->CurKnockNumInt(), 0);
  EXPECT_NEAR(Alpha(shadows[0]), 0.25f, 1e-5f);
}

TEST_F(KnockerModesTest, ClipSetsDrawnOnEachModeChangeAndCopiedToTheShadows) {
  engine.Step(kDt);
  // With every chance 0 no set qualifies: the first of each list, whatever the draws.
  for (auto& set : knocker->knockAnims) set.chance = 0;
  for (auto& set : knocker->LazyAnimClips) set.chance = 0;
  for (int draw = 0; draw < 20; ++draw) {
    knocker->DecideAnimRndValueAndApply();
    EXPECT_EQ(main->knockAnim.clip, knocker->knockAnims[0].clip);
    EXPECT_EQ(main->LazyAnim.clip, knocker->LazyAnimClips[0].clip);
  }
  // With every chance 1 each set is drawn, uniformly among them.
  for (auto& set : knocker->knockAnims) set.chance = 1;
  for (auto& set : knocker->LazyAnimClips) set.chance = 1;
  int second = 0;
  constexpr int kDraws = 400;
  for (int draw = 0; draw < kDraws; ++draw) {
    knocker->DecideAnimRndValueAndApply();
    if (main->knockAnim.clip == knocker->knockAnims[1].clip) ++second;
    EXPECT_EQ(main->DefaultLazyAnim.clip, knocker->LazyAnimClips[0].clip);
    for (auto* s : shadows) {
      EXPECT_EQ(s->knockAnim.clip, main->knockAnim.clip);
      EXPECT_EQ(s->LazyAnim.clip, main->LazyAnim.clip);
      EXPECT_EQ(s->DefaultLazyAnim.clip, main->DefaultLazyAnim.clip);
    }
  }
  EXPECT_GT(second, kDraws / 3);
  EXPECT_LT(second, 2 * kDraws / 3);

  // An empty list is refused rather than read past its end.
  knocker->knockAnims.clear();
  EXPECT_THROW(knocker->DecideAnimRndValueAndApply(), engine::ArgumentOutOfRangeError);
}

TEST_F(KnockerModesTest, KnockAndIdleModes) {
  engine::LogCapture log;
  engine.Step(kDt);
  EXPECT_EQ(count.raised, (std::vector<int>{0}));  // reset before the first frame
  ClearRecords();

  knocker->TryKnock();
  EXPECT_TRUE(knocker->isKnock);
  EXPECT_EQ(count.raised, (std::vector<int>{0}));
  EXPECT_EQ(tryKnock.raises, 1);
  knocker->TryKnock();  // already knocking: no reset
  EXPECT_EQ(count.raised.size(), 1u);
  EXPECT_EQ(tryKnock.raises, 2);
  knocker->OnKnockGround();
  knocker->OnKnockGround();

  knocker->Sleep();
  EXPECT_TRUE(spawner->isRandomGenerating());
  engine.RunFor(1.0f);
  knocker->Sleep();  // repeats the raise and the toast, and restarts the idle coins' timer
  EXPECT_EQ(spawner->timeSinceLastSpawn(), 0.0f);
  EXPECT_TRUE(knocker->isLazy);
  EXPECT_FALSE(knocker->isKnock);
  EXPECT_EQ(trySleep.raises, 2);
  int toasts = 0;
  for (const auto& line : log.Texts())
    if (line.find("开摆后金币会随机自动产生，祝愉快！") != std::string::npos) ++toasts;
  EXPECT_EQ(toasts, 2);

  // Back to knocking: the count restarts at 0 with no progress raise.
  ClearRecords();
  knocker->TryKnock();
  EXPECT_FALSE(knocker->isLazy);
  EXPECT_FALSE(spawner->isRandomGenerating());
  EXPECT_EQ(count.raised, (std::vector<int>{0}));
  EXPECT_TRUE(progress.raised.empty());
}

TEST_F(KnockerModesTest, EachKnockDrawsOnceForACoinAfterTheSpeedRaise) {
  EnterKnockMode();
  struct Case {
    const char* what;
    float chance;
    bool hapticsOn;
    bool hasSpawner;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"never", 0.0f, true, true, {"speed", "speed", "speed"}},
      {"always", 1.0f, true, true, {"speed", "coin", "speed", "coin", "speed", "coin"}},
      {"always, haptics off", 1.0f, false, true, {"speed", "coin", "speed", "coin", "speed", "coin"}},
      {"always, without a spawner", 1.0f, true, false, {"speed", "speed", "speed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    knocker->coinSpawner = c.hasSpawner ? engine::Ref<Objects::Coin::CoinSpawner>(spawner) : nullptr;
    knocker->data->probabilityToGenCoin = c.chance;
    haptics->isOn = c.hapticsOn;
    events.clear();
    const std::size_t pulses = Amplitudes().size();
    for (int knock = 0; knock < 3; ++knock) {
      const engine::Random::StateData before = engine::Random::State();
      knocker->OnKnockGround();
      if (c.chance == 0) {
        // Without a coin the knock makes exactly one draw: replaying it lands on the same state.
        const engine::Random::StateData after = engine::Random::State();
        engine::Random::SetState(before);
        engine::Random::value();
        EXPECT_TRUE(engine::Random::State().engine == after.engine);
      }
    }
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(Amplitudes().size(), pulses + (c.hapticsOn ? 3u : 0u));
  }
}

TEST_F(KnockerModesTest, AnUnnamedKnockerAsksForANameInsteadOfKnocking) {
  knocker->data = std::make_shared<KnockerData>();
  engine.Step(kDt);
  for (int request = 0; request < 2; ++request) {
    dialog.dialog->gameObject()->SetActive(false);
    knocker->TryKnock();
    EXPECT_TRUE(dialog.dialog->gameObject()->activeSelf());
    EXPECT_EQ(tryKnock.raises, 0);
    EXPECT_FALSE(knocker->isKnock);
  }
  names.channel->RaiseEvent("阿福");
  EXPECT_TRUE(knocker->data->isInitialized);
  EXPECT_EQ(knocker->ui->nameCardText->text->text(), "阿福");
  EXPECT_TRUE(nameCard->activeSelf());
  knocker->TryKnock();
  EXPECT_EQ(tryKnock.raises, 1);

  // Disabled, it no longer hears names.
  knocker->SetEnabled(false);
  names.channel->RaiseEvent("别名");
  EXPECT_EQ(knocker->data->name, "阿福");
}

TEST_F(KnockerModesTest, MissingPartsAreLookedForOnTheKnockerAndItsChildren) {
  engine::LogCapture log;
  engine::GameObject* go = scene().CreateGameObject("Knocker2");
  CharacterAnimController* own = Character("Own", {0, 0, 0}, go->transform());
  auto* ui = go->AddComponent<KnockerUI>();
  auto* ownSpawner = scene().CreateGameObject("Spawner", go->transform())->AddComponent<Objects::Coin::CoinSpawner>();
  auto* k = go->AddComponent<Knocker>();
  EXPECT_EQ(k->animController.Get(), own);
  EXPECT_EQ(k->coinSpawner.Get(), ownSpawner);
  EXPECT_EQ(k->ui.Get(), ui);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"No animation controller, try to find", "No CoinSpawner, try to find",
                                                     "No KnockerUI, try to find"}));
}

}  // namespace
