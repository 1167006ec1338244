/*
 * Starts and stops voices on the audio backend and works out by the clock which ones still sound.
 * A source has one main voice, replaced by each Play, and a list of overlapping one-shots. Both
 * kinds pass CanPlay and then StartVoice, which hands the backend a snapshot of the settings and
 * keeps the id, start and expected duration. Sounding compares these with unscaled time, so the
 * backend is not asked whether a voice has ended.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

void AudioSource::SetVolume(float v) { _volume = Mathf::Clamp01(v); }

// Reports why a clip cannot start, with what naming the calling method in the log. A missing clip
// is an error, a disabled source only a warning.
bool AudioSource::CanPlay(const Ref<AudioClip>& c, const char* what) const {
  if (!c) {
    Log::Error(std::string(what) + " was called with a missing AudioClip on " + Describe());
    return false;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source: " + Describe());
    return false;
  }
  return true;
}

AudioSource::Voice AudioSource::StartVoice(const Ref<AudioClip>& c, float volume, bool looping, bool oneShot) {
  AudioModule& audio = Engine::Instance().GetModule<AudioModule>();
  AudioVoice v;
  v.voiceId = audio.NextVoiceId();
  v.clip = c;
  v.clipName = c->name();
  v.sourceId = GetInstanceID();
  v.startTime = Time::unscaledTimeAsDouble();
  v.volume = mute ? 0.0f : volume;
  v.pitch = pitch;
  v.spatialBlend = Mathf::Clamp01(spatialBlend);
  v.position = transform()->position();
  v.loop = looping;
  v.oneShot = oneShot;
  audio.backend().Start(v);

  Voice voice;
  voice.id = v.voiceId;
  voice.start = v.startTime;
  const double speed = std::fabs(static_cast<double>(pitch));
  // A negative duration means the voice has no end of its own: it loops, or its pitch is 0.
  // Otherwise pitch scales it, sign ignored: 3 s at pitch -1.5 lasts 2 s. A looping clip of zero
  // length gets 0 and counts as ended at once.
  voice.duration = (looping && c->length() > 0.0f) || speed == 0.0 ? -1.0 : c->length() / speed;
  return voice;
}

bool AudioSource::Sounding(const Voice& v, double now) { return v.duration < 0 || now - v.start < v.duration; }

void AudioSource::Play() {
  if (!CanPlay(clip, "Play")) return;
  // A voice past its end needs no Stop call. One-shots are left playing.
  if (_hasMain && Sounding(_main, Time::unscaledTimeAsDouble())) {
    Engine::Instance().GetModule<AudioModule>().backend().Stop(_main.id);
  }
  _main = StartVoice(clip, _volume, loop, false);
  _hasMain = true;
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& c, float volumeScale) {
  if (!CanPlay(c, "PlayOneShot")) return;
  const double now = Time::unscaledTimeAsDouble();
  // Finished one-shots are pruned here, before the new one is added, which keeps the list from
  // growing with every call.
  _oneShots.erase(std::remove_if(_oneShots.begin(), _oneShots.end(), [&](const Voice& v) { return !Sounding(v, now); }),
                  _oneShots.end());
  _oneShots.push_back(StartVoice(c, _volume * volumeScale, false, true));
}

void AudioSource::Stop() {
  const double now = Time::unscaledTimeAsDouble();
  // Voices exist only where the module was made (by StartVoice); none is made here, at teardown.
  AudioBackend* backend = nullptr;
  if (Engine* e = Engine::TryInstance())
    if (AudioModule* audio = e->FindModule<AudioModule>()) backend = &audio->backend();
  if (_hasMain && Sounding(_main, now) && backend) backend->Stop(_main.id);
  for (const Voice& v : _oneShots)
    if (Sounding(v, now) && backend) backend->Stop(v.id);
  // The records are dropped even when no backend was found, so isPlaying() is false afterwards.
  _hasMain = false;
  _oneShots.clear();
}

bool AudioSource::isPlaying() const {
  const double now = Time::unscaledTimeAsDouble();
  if (_hasMain && Sounding(_main, now)) return true;
  return std::any_of(_oneShots.begin(), _oneShots.end(), [&](const Voice& v) { return Sounding(v, now); });
}

float AudioSource::time() const {
  const double now = Time::unscaledTimeAsDouble();
  if (!_hasMain || !Sounding(_main, now)) return 0.0f;
  double t = (now - _main.start) * std::fabs(static_cast<double>(pitch));
  // Wraps the position into the clip: 5 s into a looping 2 s clip gives 1. The length check avoids
  // a modulo by zero.
  if (loop && clip && clip->length() > 0.0f) t = std::fmod(t, static_cast<double>(clip->length()));
  return static_cast<float>(t);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

// Stopping forgets the voices, so enabling the source again can only start the clip from its
// beginning, through OnEnable.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::PlayClipAtPoint(const Ref<AudioClip>& clip, const Vector3& position, float volume) {
  if (!clip) {
    Log::Error("PlayClipAtPoint was called with a missing AudioClip");
    return;
  }
  GameObject* go = Engine::Instance().ActiveScene().CreateGameObject("One shot audio");
  // Position, clip, blend and volume must be set before Play, because StartVoice copies them when
  // the voice starts.
  go->transform()->SetPosition(position);
  auto* source = go->AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->clip = clip;
  source->spatialBlend = 1.0f;
  source->SetVolume(volume);
  source->Play();
  // The delay is the clip length times the time scale: 2 s at scale 0.5 gives 1. The 0.01 floor
  // keeps a delay above zero for a clip with length while time is paused.
  Destroy(go, clip->length() * std::max(Time::timeScale(), 0.01f));
}

}  // namespace engine
