// The vibration switch: on at every start, Toggle recolours its image, nothing saved.
#include <gtest/gtest.h>

#include "Common/HapticOnOffSetter.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace {

// Puts an image and the switch into a scene, then drives Toggle and reads back isOn and the image
// colour. The three colours differ, so a plain equality check tells an untouched image from one
// painted on or off. Each test makes its own Engine, and after a scene load the switch is reached
// through Instance().
const engine::Color kOn{0, 1, 0, 1};
const engine::Color kOff{0.5f, 0.5f, 0.5f, 1};
const engine::Color kScene{0.2f, 0.2f, 0.8f, 1};

HapticOnOffSetter* BuildSwitch(engine::Scene& scene) {
  // Awake waits until the batch ends on return, so the colours and the image are assigned before
  // the setter wakes.
  engine::ActivationBatch batch;
  engine::GameObject* img = scene.CreateGameObject<engine::RectTransform>("HapticButton");
  auto* image = img->AddComponent<engine::Image>();
  image->SetColor(kScene);
  auto* setter = scene.CreateGameObject("HapticOnOffSetter")->AddComponent<HapticOnOffSetter>();
  setter->OnColor = kOn;
  setter->OffColor = kOff;
  setter->HapticImage = image;
  return setter;
}

TEST(HapticOnOffSetterTest, ToggleFlipsTheSwitchAndShowsItsColour) {
  engine::Engine e;
  HapticOnOffSetter* setter = BuildSwitch(e.ActiveScene());
  e.Step(1.0f / 60.0f);
  ASSERT_EQ(HapticOnOffSetter::Instance(), setter);
  EXPECT_TRUE(setter->isOn);
  EXPECT_EQ(setter->HapticImage->color(), kScene);  // the start colour is the scene's

  setter->Toggle();
  EXPECT_FALSE(setter->isOn);
  EXPECT_EQ(setter->HapticImage->color(), kOff);
  setter->Toggle();
  EXPECT_TRUE(setter->isOn);
  EXPECT_EQ(setter->HapticImage->color(), kOn);
}

TEST(HapticOnOffSetterTest, TheSwitchIsOnAgainAtTheNextStart) {
  {
    engine::Engine e;
    // One toggle leaves the switch off, so the on state after the load cannot be a leftover.
    BuildSwitch(e.ActiveScene())->Toggle();
    EXPECT_FALSE(HapticOnOffSetter::Instance()->isOn);
    e.LoadScene("Again", [](engine::Scene& s) { BuildSwitch(s); });
    EXPECT_TRUE(HapticOnOffSetter::Instance()->isOn);  // a scene load starts it on
  }
  engine::Engine e;  // and so does a new run
  BuildSwitch(e.ActiveScene());
  EXPECT_TRUE(HapticOnOffSetter::Instance()->isOn);
}

}  // namespace
