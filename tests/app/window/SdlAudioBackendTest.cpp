// The window's sound mixer, without a device: volume, pitch, loop, one-shots on top, stops.
#include <gtest/gtest.h>

#include <vector>

#include "app/window/SdlAudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace {

engine::AudioVoice Voice(int id, const std::shared_ptr<engine::AudioClip>& clip, float volume, float pitch, bool loop) {
  engine::AudioVoice v;
  v.voiceId = id;
  v.clip = engine::Ref<engine::AudioClip>(clip);
  v.volume = volume;
  v.pitch = pitch;
  v.loop = loop;
  return v;
}

TEST(SdlAudioBackendTest, MixesVoicesByVolumePitchAndLoop) {
  // A 100-frame mono clip of a ramp, at the device's rate.
  std::vector<float> ramp;
  for (int i = 0; i < 100; ++i) ramp.push_back(static_cast<float>(i) / 100.0f);
  auto clip = engine::AudioClip::Create("ramp", ramp, 1, 1000);
  app::SdlAudioBackend mixer(1000);
  std::vector<float> out(2 * 200);

  mixer.Start(Voice(1, clip, 0.5f, 1.0f, false));
  mixer.Mix(out.data(), 200);
  EXPECT_FLOAT_EQ(out[2 * 10], 0.05f);      // frame 10 at half volume, left
  EXPECT_FLOAT_EQ(out[2 * 10 + 1], 0.05f);  // and right
  EXPECT_EQ(out[2 * 150], 0.0f) << "ended after its 100 frames";
  EXPECT_EQ(mixer.playingVoices(), 0);

  mixer.Start(Voice(2, clip, 1.0f, 2.0f, false));  // twice as fast: over in 50 frames
  mixer.Mix(out.data(), 200);
  EXPECT_FLOAT_EQ(out[2 * 10], 0.2f);
  EXPECT_EQ(out[2 * 60], 0.0f);

  mixer.Start(Voice(3, clip, 1.0f, 1.0f, true));   // loops
  mixer.Start(Voice(4, clip, 1.0f, 1.0f, false));  // a one-shot on top
  mixer.Mix(out.data(), 200);
  EXPECT_FLOAT_EQ(out[2 * 20], 0.4f);
  EXPECT_FLOAT_EQ(out[2 * 120], 0.2f) << "the loop goes round, the one-shot has ended";
  EXPECT_EQ(mixer.playingVoices(), 1);
  mixer.Stop(3);
  mixer.Mix(out.data(), 10);
  EXPECT_EQ(out[0], 0.0f);
}

TEST(SdlAudioBackendTest, SilentVoicesAndClipsWithoutSamplesAreSkipped) {
  app::SdlAudioBackend mixer(1000);
  auto empty = std::make_shared<engine::AudioClip>("timed", 1.0f);
  mixer.Start(Voice(1, empty, 1.0f, 1.0f, false));
  auto clip = engine::AudioClip::Create("one", std::vector<float>(10, 1.0f), 1, 1000);
  mixer.Start(Voice(2, clip, 0.0f, 1.0f, false));  // a muted source
  EXPECT_EQ(mixer.playingVoices(), 0);
}

}  // namespace
