// The knock button's punch and knock request, and the button that stands in for it.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameUITestKit.h"
#include "UI/KnockButton.h"
#include "UI/SwitchToKnockButton.h"

namespace {

using engine::Vector3;

// Every test gets a button at rest scale 1.5 with a KnockButton on it and a recorder on its
// request channel. The scale is set before the component is added, so the rest scale it takes is
// 1.5 and not the default.
class KnockButtonTest : public uitest::GameUITest {
 protected:
  KnockButtonTest() {
    engine::ActivationBatch batch;
    button = ButtonAt("KnockButton", {400, 200}, {200, 200});
    button->transform()->SetLocalScale({1.5f, 1.5f, 1.0f});
    knock = button->gameObject()->AddComponent<KnockButton>();
    knock->KnockButtonPressedEvent = engine::Ref<VoidEventChannelSO>(requests.channel);
  }
  engine::Button* button = nullptr;
  KnockButton* knock = nullptr;
  VoidRecorder requests;
};

TEST_F(KnockButtonTest, QuickPressesRestartThePunchFromRestAndEachRaisesTheRequest) {
  const Vector3 rest{1.5f, 1.5f, 1.0f};
  EXPECT_EQ(knock->localScale, rest);
  engine.Step(1.0f / 60.0f);
  struct Case {
    const char* what;
    int framesApart;
  };
  // A frame is 1/60 s, so 6 frames apart is 0.1 s. The shorter gaps press again while the previous
  // punch is still running.
  const Case cases[] = {{"0.1 s apart", 6}, {"faster than the punch", 2}, {"every frame", 1}};
  int expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    float largest = 0.0f;
    for (int press = 0; press < 12; ++press) {
      ui().InjectClick({500, 300});
      for (int f = 0; f < c.framesApart; ++f) {
        engine.Step(1.0f / 60.0f);
        // The peak is gathered over all twelve presses. A punch that restarted from the current
        // scale instead of the rest scale would add up and pass the 1.6 bound.
        largest = std::max(largest, button->transform()->localScale().x);
      }
      // The count runs on across the cases because the recorder is not cleared between them: 12,
      // 24, then 36.
      ++expected;
      EXPECT_EQ(requests.raises, expected);
    }
    // Never more than one punch (a tenth) above rest, and back exactly at rest afterwards.
    EXPECT_LE(largest, 1.6f + 1e-4f);
    EXPECT_GT(largest, 1.5f);
    engine.RunFor(0.2f);
    EXPECT_EQ(button->transform()->localScale(), rest);
  }
}

TEST_F(KnockButtonTest, WithoutAChannelThePunchStillPlays) {
  // Only the component's reference is dropped. The recorder still listens on the channel, so a
  // count of zero shows that nothing was raised.
  knock->KnockButtonPressedEvent.Reset();
  engine.Step(1.0f / 60.0f);
  ui().InjectClick({500, 300});
  float largest = 0.0f;
  for (int f = 0; f < 6; ++f) {
    engine.Step(1.0f / 60.0f);
    largest = std::max(largest, button->transform()->localScale().x);
  }
  EXPECT_GT(largest, 1.55f);
  EXPECT_EQ(requests.raises, 0);
}

TEST_F(KnockButtonTest, SwitchToKnockShowsTheKnockButtonBeforeRaisingTheRequest) {
  button->gameObject()->SetActive(false);
  engine::Button* stand = ButtonAt("SwitchToKnock", {0, 0}, {100, 100});
  auto* sw = stand->gameObject()->AddComponent<UI::SwitchToKnockButton>();
  sw->KnockButton = engine::Ref<engine::GameObject>(button->gameObject());
  VoidRecorder attempt;
  sw->AttemptKnockEvent = engine::Ref<VoidEventChannelSO>(attempt.channel);
  // The listener samples the knock button at the moment of the raise. Checking it after the click
  // would pass in either order.
  bool visibleAtRaise = false;
  attempt.channel->OnEventRaised.AddKeyed(&visibleAtRaise,
                                          [&] { visibleAtRaise = button->gameObject()->activeSelf(); });
  stand->onClick.AddPersistentListener([sw] { sw->SwitchToKnock(); });

  Click({50, 50});
  EXPECT_EQ(attempt.raises, 1);
  EXPECT_TRUE(visibleAtRaise);
  EXPECT_FALSE(stand->gameObject()->activeSelf());
}

}  // namespace
