#pragma once
// AudioSource: plays clips from its object's position.
//
// Play starts the source's clip from the beginning (stopping its previous Play); PlayOneShot
// starts another clip on top, overlapping whatever the source plays. isPlaying is true while
// any of them sounds. Sound runs on unscaled time: a clip of length L at pitch p ends L / |p|
// unscaled seconds after it started (never, when looping), whatever the time scale. Stop ends
// everything the source plays; so does disabling the source or its object. A source with
// playOnAwake plays its clip each time it is enabled. Playing a disabled source, or a missing
// clip, plays nothing (the engine logs it).
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioSource : public Component {
 public:
  Ref<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;
  // 0 (2D) to 1 (fully 3D).
  float spatialBlend = 0.0f;
  float pitch = 1.0f;

  float volume() const { return _volume; }
  // Clamped to [0, 1].
  void SetVolume(float v);

  void Play();
  void Stop();
  // Plays c once on top of what the source plays, at volume() * volumeScale.
  void PlayOneShot(const Ref<AudioClip>& c, float volumeScale = 1.0f);
  bool isPlaying() const;
  // Unscaled seconds into the clip started by Play (0 when it is not playing).
  float time() const;

  // Plays clip once at position through a temporary object named "One shot audio" (a fully 3D
  // source at volume), destroyed after the clip's length times the time scale (at least 0.01).
  static void PlayClipAtPoint(const Ref<AudioClip>& clip, const Vector3& position, float volume = 1.0f);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Voice {
    int id = 0;
    double start = 0;
    double duration = 0;  // unscaled seconds; negative: until stopped
  };
  Voice StartVoice(const Ref<AudioClip>& c, float volume, bool looping, bool oneShot);
  static bool Sounding(const Voice& v, double now);
  bool CanPlay(const Ref<AudioClip>& c, const char* what) const;

  float _volume = 1.0f;
  Voice _main;
  bool _hasMain = false;
  std::vector<Voice> _oneShots;
};

}  // namespace engine
