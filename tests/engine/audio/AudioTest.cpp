/*
 * Checks sound sources, clips and vibration without a device: the engine's backends record what
 * they are asked to do, and the tests read those records back. A source hands its voices to the
 * AudioModule, and stepping the engine lets them run out, on unscaled time and not on game time.
 * The WAV test writes its own files to a temporary folder and loads them directly and through
 * Resources. The time scale, the content path and the resource cache are shared by the whole
 * process, so the tests that change them set them back.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioContent.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/Haptics.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/MathTestUtil.h"
#include "engine/storage/Application.h"
#include "engine/storage/Resources.h"

namespace engine {
namespace {

using testutil::Near;
constexpr float kDt = 1.0f / 60.0f;

class AudioTest : public ::testing::Test {
 protected:
  void TearDown() override { Time::SetTimeScale(1.0f); }

  AudioSource* MakeSource(const Vector3& at = Vector3::Zero()) {
    GameObject* go = engine.ActiveScene().CreateGameObject("Speaker");
    go->transform()->SetPosition(at);
    auto* s = go->AddComponent<AudioSource>();
    // Cleared so that enabling the source again later does not start its clip by itself, which
    // would add a voice to the records.
    s->playOnAwake = false;
    return s;
  }
  RecordingAudioBackend& Rec() { return *engine.GetModule<AudioModule>().recorder(); }

  Engine engine;
  std::shared_ptr<AudioClip> shortClip = std::make_shared<AudioClip>("tick", 0.25f);
  std::shared_ptr<AudioClip> longClip = std::make_shared<AudioClip>("chime", 1.0f);
};

TEST_F(AudioTest, OneShotsOverlapAndPlayingEndsOnUnscaledTime) {
  AudioSource* s = MakeSource({1, 2, 3});
  s->SetVolume(0.5f);
  Time::SetTimeScale(0.0f);  // a paused game still hears its sounds end
  s->PlayOneShot(Ref<AudioClip>(longClip));
  engine.RunFor(0.5f);
  s->PlayOneShot(Ref<AudioClip>(shortClip), 0.5f);
  s->PlayOneShot(Ref<AudioClip>(shortClip));

  ASSERT_EQ(Rec().started.size(), 3u);
  // This refers into the recorder's list and is good as long as nothing more is started, since
  // growing the list could move its elements.
  const AudioVoice& first = Rec().started[0];
  EXPECT_EQ(first.clipName, "chime");
  EXPECT_TRUE(first.oneShot);
  EXPECT_FLOAT_EQ(first.volume, 0.5f);
  EXPECT_TRUE(Near(first.position, {1, 2, 3}));
  EXPECT_EQ(first.sourceId, s->GetInstanceID());
  EXPECT_FLOAT_EQ(Rec().started[1].volume, 0.25f);
  EXPECT_NEAR(Rec().started[1].startTime, 0.5, 1e-6);
  EXPECT_TRUE(Rec().stopped.empty());  // none cut another off

  // The chime ends at 1 s and the ticks at 0.75 s. The clock stands at 0.95 after this run, where
  // the chime alone still sounds, and at 1.05 after the next.
  engine.RunFor(0.45f);
  EXPECT_TRUE(s->isPlaying());  // the chime still sounds
  engine.RunFor(0.1f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(Time::time(), 0.0f);
}

TEST_F(AudioTest, PlayRestartsLoopsAndStopEndsEverything) {
  AudioSource* s = MakeSource();
  s->clip = Ref<AudioClip>(shortClip);
  s->Play();
  engine.RunFor(0.1f);
  EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
  s->Play();  // restarts: the first voice is stopped
  ASSERT_EQ(Rec().stopped.size(), 1u);
  EXPECT_EQ(Rec().stopped[0].voiceId, Rec().started[0].voiceId);
  EXPECT_FLOAT_EQ(s->time(), 0.0f);

  s->pitch = 2.0f;
  s->Play();
  engine.RunFor(0.15f);
  EXPECT_FALSE(s->isPlaying());  // 0.25 s at double speed

  s->pitch = 1.0f;
  s->loop = true;
  s->Play();
  s->PlayOneShot(Ref<AudioClip>(longClip));
  engine.RunFor(3.0f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(Rec().started.back().oneShot);
  EXPECT_TRUE(Rec().started[Rec().started.size() - 2].loop);
  const size_t stopsBefore = Rec().stopped.size();
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(Rec().stopped.size(), stopsBefore + 1);  // the loop; the one-shot had ended

  s->Play();
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeAndRefusals) {
  GameObject* go = engine.ActiveScene().CreateGameObject("Music");
  // Kept inactive until the clip is set: the source starts its clip when it is enabled, so
  // activating the object is what plays it.
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = Ref<AudioClip>(longClip);
  EXPECT_TRUE(Rec().started.empty());
  go->SetActive(true);
  ASSERT_EQ(Rec().started.size(), 1u);
  EXPECT_TRUE(s->isPlaying());

  LogCapture cap;
  s->SetEnabled(false);
  s->Play();
  s->SetEnabled(true);
  s->PlayOneShot(Ref<AudioClip>());
  EXPECT_EQ(Rec().started.size(), 2u);  // re-enabling played it once more; nothing else
  EXPECT_EQ(cap.Texts().size(), 2u);

  s->SetVolume(3.0f);
  EXPECT_FLOAT_EQ(s->volume(), 1.0f);
  s->mute = true;
  s->PlayOneShot(Ref<AudioClip>(shortClip));
  EXPECT_FLOAT_EQ(Rec().started.back().volume, 0.0f);
}

TEST_F(AudioTest, PlayClipAtPointUsesATemporaryObject) {
  Time::SetTimeScale(0.5f);
  AudioSource::PlayClipAtPoint(Ref<AudioClip>(longClip), {4, 0, -2}, 0.8f);
  GameObject* temp = engine.ActiveScene().Find("One shot audio");
  ASSERT_NE(temp, nullptr);
  ASSERT_EQ(Rec().started.size(), 1u);
  const AudioVoice& v = Rec().started[0];
  EXPECT_TRUE(Near(v.position, {4, 0, -2}));
  EXPECT_FLOAT_EQ(v.volume, 0.8f);
  EXPECT_FLOAT_EQ(v.spatialBlend, 1.0f);

  // Destroyed after length x time scale of game time: one real second here.
  const Ref<GameObject> ref(temp);
  // The clip's 1 s times the scale of 0.5 is 0.5 s of game time, which takes 1 s of real time and
  // so ends between the checks at 0.95 and 1.05. The Ref turns false when the object goes, whereas
  // the plain pointer must not be used after that.
  engine.RunFor(0.95f);
  EXPECT_TRUE(ref);
  engine.RunFor(0.1f);
  EXPECT_FALSE(ref);
}

void PutWav16(const std::string& path, const std::vector<std::int16_t>& samples, int channels, int rate) {
  std::ofstream out(path, std::ios::binary);
  // Low byte first, as WAV wants, whatever the byte order of the machine.
  auto u32 = [&](std::uint32_t v) { out.put(char(v)).put(char(v >> 8)).put(char(v >> 16)).put(char(v >> 24)); };
  auto u16 = [&](std::uint16_t v) { out.put(char(v)).put(char(v >> 8)); };
  const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out << "RIFF";
  // The size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk, 8 for the head
  // of the data chunk, then the samples. For 8000 samples, or 16000 bytes, it is 16036.
  u32(36 + bytes);
  out << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  // Bytes per second, then bytes per frame over all channels: two channels at 4000 Hz give 16000
  // and 4.
  u32(static_cast<std::uint32_t>(rate * channels * 2));
  u16(static_cast<std::uint16_t>(channels * 2));
  u16(16);
  out << "data";
  u32(bytes);
  for (std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
}

// A game left running plays sounds without end: the records keep the latest ones, in order, and
// stay bounded.
TEST_F(AudioTest, TheRecordsKeepTheLatestStartsAndStopsAndStayBounded) {
  AudioSource* s = MakeSource();
  // Enough plays to overfill the records several times, so the bound of 2 x kKept checked below
  // holds only if older entries are dropped.
  constexpr size_t kPlays = 3 * RecordingAudioBackend::kKept + 7;
  int lastVoice = 0;
  for (size_t i = 0; i < kPlays; ++i) {
    s->PlayOneShot(Ref<AudioClip>(shortClip));
    lastVoice = Rec().started.back().voiceId;
    s->Stop();
  }
  const std::vector<AudioVoice>& started = Rec().started;
  EXPECT_GE(started.size(), RecordingAudioBackend::kKept);
  EXPECT_LT(started.size(), 2 * RecordingAudioBackend::kKept);
  EXPECT_EQ(started.back().voiceId, lastVoice) << "the latest start is kept";
  for (size_t i = 1; i < started.size(); ++i) ASSERT_LT(started[i - 1].voiceId, started[i].voiceId) << "in order";
  EXPECT_GE(Rec().stopped.size(), RecordingAudioBackend::kKept);
  EXPECT_LT(Rec().stopped.size(), 2 * RecordingAudioBackend::kKept);
  EXPECT_EQ(Rec().stopped.back().voiceId, lastVoice);
}

TEST(AudioClipTest, WavFilesLoadWithTheirSamplesAndLength) {
  const auto dir = std::filesystem::temp_directory_path() / ("plovinar-audio-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Sounds");
  std::vector<std::int16_t> samples;
  // 8000 values in two channels are 4000 frames, which last one second at 4000 Hz. Scaled by
  // 32768, 16384 becomes 0.5, so the first channel holds 0.5 throughout and the second -0.5.
  for (int i = 0; i < 8000; ++i) samples.push_back(static_cast<std::int16_t>(i % 2 ? -16384 : 16384));
  PutWav16((dir / "Sounds" / "coin.wav").string(), samples, 2, 4000);
  // It has the opening marks but no format or data chunk, so loading has to fail with an IOError
  // instead of giving an empty clip.
  std::ofstream(dir / "Sounds" / "broken.wav") << "RIFF....WAVEjunk";

  const auto clip = AudioClip::LoadWav((dir / "Sounds" / "coin.wav").string());
  EXPECT_EQ(clip->name(), "coin");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 4000);
  EXPECT_EQ(clip->samples(), 4000);
  EXPECT_FLOAT_EQ(clip->length(), 1.0f);
  ASSERT_TRUE(clip->hasData());
  EXPECT_FLOAT_EQ(clip->data()[0], 0.5f);
  EXPECT_FLOAT_EQ(clip->data()[1], -0.5f);
  EXPECT_THROW(AudioClip::LoadWav((dir / "Sounds" / "broken.wav").string()), IOError);

  Engine e;
  // An entry cached earlier could otherwise answer the load. The Clear after the checks drops the
  // clip again before its folder is removed.
  Resources::Clear();
  Application::SetContentPath(dir.string());
  AudioContent::RegisterLoaders();
  const Ref<AudioClip> loaded = Resources::Load<AudioClip>("Sounds/coin");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->samples(), 4000);
  Resources::Clear();
  Application::SetContentPath("");
  std::filesystem::remove_all(dir);

  // The sample count comes from the length and the rate even when there is no data: 2.5 s x 100 Hz
  // = 250.
  const AudioClip timed("silent", 2.5f, 100);
  EXPECT_FALSE(timed.hasData());
  EXPECT_EQ(timed.samples(), 250);
}

TEST(HapticsTest, RecordsConstantVibrationsWithTheAmplitudeClampedForTheDevice) {
  Engine e;
  // One step first, so the time recorded with a vibration is that of a frame, 1/60 s, and can be
  // told from a value that was never set.
  e.Step(kDt);
  Haptics::Constant(1.1f, 0.0f, 0.2f);
  Haptics::Constant(0.3f, 150.0f, 0.2f);
  Haptics::Constant(-0.2f, 0.0f, 0.1f);
  Haptics::Stop();
  const RecordingHapticsBackend* rec = Haptics::Recorder();
  ASSERT_NE(rec, nullptr);
  ASSERT_EQ(rec->pulses.size(), 3u);
  EXPECT_FLOAT_EQ(rec->pulses[0].amplitude, 1.0f);  // the device never gets more than 1
  EXPECT_FLOAT_EQ(rec->pulses[1].amplitude, 0.3f);
  EXPECT_FLOAT_EQ(rec->pulses[2].amplitude, 0.0f);
  EXPECT_FLOAT_EQ(rec->pulses[0].duration, 0.2f);
  EXPECT_FLOAT_EQ(rec->pulses[1].frequency, 150.0f);
  EXPECT_NEAR(rec->pulses[1].time, kDt, 1e-6);
  EXPECT_EQ(rec->stops.size(), 1u);
}

}  // namespace
}  // namespace engine
