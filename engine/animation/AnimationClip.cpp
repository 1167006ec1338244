#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/storage/File.h"
#include "engine/storage/Resources.h"

namespace engine {

namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw JsonError("animation clip " + where + ": " + what);
}

float Number(const json& j, const std::string& where) {
  if (!j.is_number()) Fail(where, "a number is expected");
  return j.get<float>();
}

void CheckMembers(const json& j, const std::string& where, std::initializer_list<const char*> allowed) {
  if (!j.is_object()) Fail(where, "an object is expected");
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; }))
      Fail(where, "unknown member \"" + it.key() + "\"");
  }
}

AnimationCurve ReadKeys(const json& j, const std::string& where) {
  if (!j.is_array()) Fail(where, "a list of keys is expected");
  AnimationCurve curve;
  for (size_t i = 0; i < j.size(); ++i) {
    const json& k = j[i];
    const std::string at = where + "[" + std::to_string(i) + "]";
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) Fail(at, "a key is [time, value] or [time, value, in, out]");
    Keyframe key(Number(k[0], at), Number(k[1], at));
    if (k.size() == 4) {
      key.inTangent = Number(k[2], at);
      key.outTangent = Number(k[3], at);
    }
    if (!curve.keys.empty() && key.time <= curve.keys.back().time) Fail(at, "key times must increase");
    curve.keys.push_back(key);
  }
  return curve;
}

void ReadProperty(const json& j, const std::string& where, std::array<AnimationCurve, 3>& curves) {
  CheckMembers(j, where, {"x", "y", "z"});
  static const char* const kAxes[3] = {"x", "y", "z"};
  for (int a = 0; a < 3; ++a) {
    auto it = j.find(kAxes[a]);
    if (it != j.end()) curves[static_cast<size_t>(a)] = ReadKeys(*it, where + "." + kAxes[a]);
  }
}

}  // namespace

AnimationCurve AnimationClip::CurveFromJson(const nlohmann::json& keys, const std::string& where) {
  return ReadKeys(keys, where);
}

const AnimationTrack* AnimationClip::FindTrack(const std::string& path) const {
  for (const AnimationTrack& t : tracks)
    if (t.path == path) return &t;
  return nullptr;
}

float AnimationClip::LastKeyTime() const {
  float last = 0.0f;
  for (const AnimationTrack& t : tracks)
    for (const auto* property : {&t.position, &t.rotation, &t.scale})
      for (const AnimationCurve& c : *property)
        if (!c.keys.empty()) last = std::max(last, c.keys.back().time);
  return last;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const json& j, const std::string& defaultName) {
  CheckMembers(j, "", {"name", "length", "loop", "tracks", "events"});
  std::string name = defaultName;
  if (auto it = j.find("name"); it != j.end()) {
    if (!it->is_string()) Fail("name", "a text is expected");
    name = it->get<std::string>();
  }
  auto clip = std::make_shared<AnimationClip>(name);
  const std::string where = name.empty() ? std::string("tracks") : name;
  if (auto it = j.find("loop"); it != j.end()) {
    if (!it->is_boolean()) Fail(where + ".loop", "true or false is expected");
    clip->loop = it->get<bool>();
  }
  if (auto it = j.find("tracks"); it != j.end()) {
    if (!it->is_array()) Fail(where + ".tracks", "a list is expected");
    for (size_t i = 0; i < it->size(); ++i) {
      const json& t = (*it)[i];
      const std::string at = where + ".tracks[" + std::to_string(i) + "]";
      CheckMembers(t, at, {"path", "position", "rotation", "scale"});
      AnimationTrack track;
      if (auto p = t.find("path"); p != t.end()) {
        if (!p->is_string()) Fail(at + ".path", "a text is expected");
        track.path = p->get<std::string>();
      }
      if (clip->FindTrack(track.path)) Fail(at, "a second track for path \"" + track.path + "\"");
      if (auto p = t.find("position"); p != t.end()) ReadProperty(*p, at + ".position", track.position);
      if (auto p = t.find("rotation"); p != t.end()) ReadProperty(*p, at + ".rotation", track.rotation);
      if (auto p = t.find("scale"); p != t.end()) ReadProperty(*p, at + ".scale", track.scale);
      clip->tracks.push_back(std::move(track));
    }
  }
  if (auto it = j.find("events"); it != j.end()) {
    if (!it->is_array()) Fail(where + ".events", "a list is expected");
    for (size_t i = 0; i < it->size(); ++i) {
      const json& e = (*it)[i];
      const std::string at = where + ".events[" + std::to_string(i) + "]";
      CheckMembers(e, at, {"time", "name"});
      AnimationEvent event;
      auto time = e.find("time");
      if (time == e.end()) Fail(at, "\"time\" is missing");
      event.time = Number(*time, at + ".time");
      if (auto n = e.find("name"); n != e.end()) {
        if (!n->is_string()) Fail(at + ".name", "a text is expected");
        event.name = n->get<std::string>();
      }
      clip->events.push_back(std::move(event));
    }
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  if (auto it = j.find("length"); it != j.end()) {
    clip->length = Number(*it, where + ".length");
    if (clip->length < 0.0f) Fail(where + ".length", "the length cannot be negative");
  } else {
    clip->length = clip->LastKeyTime();
  }
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::LoadFile(const std::string& file) {
  const std::string text = File::ReadAllText(file);
  json j;
  try {
    j = json::parse(text);
  } catch (const json::parse_error& e) {
    throw JsonError(file + ": " + e.what());
  }
  try {
    return FromJson(j, std::filesystem::path(file).stem().string());
  } catch (const JsonError& e) {
    throw JsonError(file + ": " + e.what());
  }
}

void AnimationClip::RegisterLoader() {
  Resources::RegisterLoader<AnimationClip>({"anim"}, [](const std::string& file, const std::string&) {
    return LoadFile(file);
  });
}

}  // namespace engine
