#pragma once
// AnimationClip: keyframed local position, rotation and scale of the transforms under an
// animated object, with named events at times. Played by AnimPlayer.
//
// Content format (one clip per file, JSON; Resources loads "<path>.anim" files once
// RegisterLoader has run, and LoadFile reads any file):
//
//   {
//     "name": "Bow1",             optional; else the file name without its extension
//     "length": 1.2,              seconds; optional, else the time of the last key (0 without keys)
//     "loop": false,              optional, default false
//     "tracks": [                 one per animated transform
//       { "path": "Body/Head",    child path under the animated object, '/'-separated; "" = itself
//         "position": { "x": KEYS, "y": KEYS, "z": KEYS },   any of x, y, z; local position
//         "rotation": { "x": KEYS, ... },                     local Euler angles in degrees
//         "scale":    { "x": KEYS, ... } }                    local scale
//     ],
//     "events": [ { "time": 0.6, "name": "Step" } ]           optional
//   }
//
// KEYS is a list of keys, each [time, value] or [time, value, inTangent, outTangent] (tangents in
// value per second; 0 when left out, which gives flat, eased keys), in increasing time. A
// component without keys keeps the transform's rest value (its value when the player first
// bound it). Unknown members are errors, so that typing mistakes do not pass silently.
#include <array>
#include <memory>
#include <string>
#include <vector>


#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

class ContentValue;

struct AnimationEvent {
  float time = 0.0f;  // seconds from the clip's start
  std::string name;
};

// The curves of one transform. Index 0, 1, 2 are x, y, z.
struct AnimationTrack {
  std::string path;
  std::array<AnimationCurve, 3> position;
  std::array<AnimationCurve, 3> rotation;  // Euler angles, degrees
  std::array<AnimationCurve, 3> scale;

  bool HasPosition() const { return Any(position); }
  bool HasRotation() const { return Any(rotation); }
  bool HasScale() const { return Any(scale); }

 private:
  static bool Any(const std::array<AnimationCurve, 3>& c) {
    return c[0].Length() > 0 || c[1].Length() > 0 || c[2].Length() > 0;
  }
};

class AnimationClip : public Asset {
 public:
  using Asset::Asset;

  float length = 0.0f;  // seconds
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // in time order

  // The track for path, or null.
  const AnimationTrack* FindTrack(const std::string& path) const;
  // The last key time of any curve.
  float LastKeyTime() const;

  // Reads a clip from its JSON form (format above). Throws JsonError on a malformed clip.
  static std::shared_ptr<AnimationClip> FromJson(const ContentValue& json, const std::string& defaultName = "");
  // Reads a KEYS list (format above) as a curve. Throws JsonError (naming the file and the
  // member) when it is malformed. Also used for curves authored outside clips.
  static AnimationCurve CurveFromJson(const ContentValue& keys);
  // Reads a clip file. Throws IOError when it cannot be read and JsonError when it is malformed.
  static std::shared_ptr<AnimationClip> LoadFile(const std::string& file);
  // Lets Resources load clips from "<resource path>.anim" files under the content folder.
  static void RegisterLoader();
};

}  // namespace engine
