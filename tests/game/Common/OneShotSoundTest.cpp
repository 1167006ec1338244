// One-shot sounds at a point: the temporary source and how long it lives.
#include <gtest/gtest.h>

#include <memory>

#include "Common/OneShotSound.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {

// Plays a clip at a point under several time scales and checks the temporary object, the recorded
// playback and the moment the object disappears. The expected life is the clip length times the
// time scale, with the scale taken as at least 0.01: 60 s at 0.001 gives 0.6.
struct LifetimeCase {
  float timeScale;
  float clipLength;
  float expectedLife;  // scaled seconds
};
void PrintTo(const LifetimeCase& c, std::ostream* os) {
  *os << "scale " << c.timeScale << ", clip " << c.clipLength << " s";
}

class OneShotSoundLifetimeTest : public ::testing::TestWithParam<LifetimeCase> {};

TEST_P(OneShotSoundLifetimeTest, PlaysOnceThroughATemporaryObjectGoneAfterTheScaledLength) {
  const LifetimeCase c = GetParam();
  engine::Engine e;
  // Set before playing, because the object's life depends on the scale.
  engine::Time::SetTimeScale(c.timeScale);
  auto clip = std::make_shared<engine::AudioClip>("clink", c.clipLength);
  OneShotSound::PlayClipAtPoint(clip, {1, 2, 3}, 0.4f, 0.7f);

  engine::GameObject* go = e.ActiveScene().Find("One shot audio");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->transform()->position(), (engine::Vector3{1, 2, 3}));
  const auto& started = e.GetModule<engine::AudioModule>().recorder()->started;
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].clipName, "clink");
  EXPECT_FLOAT_EQ(started[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(started[0].spatialBlend, 0.7f);
  EXPECT_EQ(started[0].position, (engine::Vector3{1, 2, 3}));

  const engine::Ref<engine::GameObject> ref(go);
  // Scaled time moves dt * timeScale per frame.
  const float perFrame = (1.0f / 60.0f) * c.timeScale;
  // At scale 0.5 a frame advances 1/120 s, so 0.25 s takes about 30 frames. Checking one frame
  // before and one after leaves room for float rounding.
  const int frames = static_cast<int>(c.expectedLife / perFrame);
  e.RunFrames(frames - 1);
  EXPECT_TRUE(ref);
  e.RunFrames(2);
  EXPECT_FALSE(ref);
  // The scale is set through a static call, so it is put back for the tests that follow.
  engine::Time::SetTimeScale(1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, OneShotSoundLifetimeTest,
                         ::testing::Values(LifetimeCase{1.0f, 0.5f, 0.5f}, LifetimeCase{0.5f, 0.5f, 0.25f},
                                           // a stopped clock counts as 0.01
                                           LifetimeCase{0.001f, 60.0f, 0.6f}));

}  // namespace
