/*
 * Turns JSON content into an AnimationClip. LoadFile opens the file and passes its root to
 * FromJson, which reads tracks through ReadProperty and ReadKeys, then the events, and settles the
 * length last because its fallback needs the finished curves. Malformed input ends the read
 * through Fail on the offending value, so a partly filled clip is not returned. RegisterLoader
 * puts the same path behind Resources.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Errors.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/Resources.h"

namespace engine {

namespace {

AnimationCurve ReadKeys(const ContentValue& list) {
  AnimationCurve curve;
  for (const ContentValue& k : list.Elements()) {
    // A key that is not an array becomes an empty list, so the size check below rejects it with
    // the same message as a wrong count.
    const std::vector<ContentValue> numbers = k.IsArray() ? k.Elements() : std::vector<ContentValue>();
    if (numbers.size() != 2 && numbers.size() != 4) k.Fail("a key is [time, value] or [time, value, in, out]");
    Keyframe key(numbers[0].Float(), numbers[1].Float());
    if (numbers.size() == 4) {
      key.inTangent = numbers[2].Float();
      key.outTangent = numbers[3].Float();
    }
    // Times must rise strictly: after a key at 0.5, another at 0.5 fails just as one at 0.4 does.
    // LastKeyTime depends on this order when it takes the last key of a curve as its latest.
    if (!curve.keys.empty() && key.time <= curve.keys.back().time) k.Fail("key times must increase");
    curve.keys.push_back(key);
  }
  return curve;
}

void ReadProperty(const ContentValue& value, std::array<AnimationCurve, 3>& curves) {
  const ContentObject axes = value.Object({"x", "y", "z"});
  static const char* const kAxes[3] = {"x", "y", "z"};
  for (size_t a = 0; a < 3; ++a) {
    // An axis left out keeps its empty curve, which is what HasPosition and its siblings test for.
    if (const auto keys = axes.Find(kAxes[a])) curves[a] = ReadKeys(*keys);
  }
}

}  // namespace

AnimationCurve AnimationClip::CurveFromJson(const ContentValue& keys) { return ReadKeys(keys); }

const AnimationTrack* AnimationClip::FindTrack(const std::string& path) const {
  for (const AnimationTrack& t : tracks)
    if (t.path == path) return &t;
  return nullptr;
}

float AnimationClip::LastKeyTime() const {
  // Starting from 0 gives a clip without keys length 0 and keeps the result from going negative.
  float last = 0.0f;
  for (const AnimationTrack& t : tracks)
    for (const auto* property : {&t.position, &t.rotation, &t.scale})
      for (const AnimationCurve& c : *property)
        if (!c.keys.empty()) last = std::max(last, c.keys.back().time);
  return last;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const ContentValue& value, const std::string& defaultName) {
  const ContentObject top = value.Object({"name", "length", "loop", "tracks", "events"});
  auto clip = std::make_shared<AnimationClip>(top.String("name", defaultName));
  clip->loop = top.Bool("loop", clip->loop);
  for (const ContentValue& t : top.Array("tracks", true)) {
    const ContentObject entry = t.Object({"path", "position", "rotation", "scale"});
    AnimationTrack track;
    track.path = entry.String("path", "");
    // Checked before the track is added, so it is compared with earlier tracks only. A missing
    // path reads as "", so two tracks without a path collide too.
    if (clip->FindTrack(track.path)) t.Fail("a second track for path \"" + track.path + "\"");
    if (const auto p = entry.Find("position")) ReadProperty(*p, track.position);
    if (const auto p = entry.Find("rotation")) ReadProperty(*p, track.rotation);
    if (const auto p = entry.Find("scale")) ReadProperty(*p, track.scale);
    clip->tracks.push_back(std::move(track));
  }
  for (const ContentValue& e : top.Array("events", true)) {
    const ContentObject entry = e.Object({"time", "name"});
    AnimationEvent event;
    event.time = entry.Float("time");
    event.name = entry.String("name", "");
    clip->events.push_back(std::move(event));
  }
  // Stable, so events sharing a time keep their order in the file.
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  if (const auto length = top.Find("length")) {
    clip->length = length->Float();
    if (clip->length < 0.0f) length->Fail("the length cannot be negative");
  } else {
    // Only curve keys count here: with a last key at 1.0 and an event at 1.5, the length is 1.0.
    clip->length = clip->LastKeyTime();
  }
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::LoadFile(const std::string& file) {
  const ContentReader reader = ContentReader::FromFile(file);
  return FromJson(reader.Root(), std::filesystem::path(file).stem().string());
}

void AnimationClip::RegisterLoader() {
  Resources::RegisterLoader<AnimationClip>({"anim"}, [](const std::string& file, const std::string&) {
    return LoadFile(file);
  });
}

}  // namespace engine
