#pragma once
// Keyframed curve of one float over time. Between two keys the value follows a cubic Hermite
// segment using the left key's outTangent and the right key's inTangent (slopes in value per
// unit time, scaled by the segment's duration). Before the first key and after the last the
// value holds at that key's value. An infinite tangent makes its segment a step that holds the
// left key's value. An empty curve evaluates to 0.
//
// keys is public so that loaders can fill it directly; it must be sorted by time with no two
// keys at the same time (AddKey keeps it so).
#include <utility>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  constexpr Keyframe() = default;
  constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
  constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
      : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
  constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  std::vector<Keyframe> keys;

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys_) : keys(std::move(keys_)) {}

  float Evaluate(float time) const;
  // Inserts the key in time order and returns its index, or -1 (and adds nothing) when a key
  // already sits at that time.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
  // The number of keys.
  int Length() const { return static_cast<int>(keys.size()); }

  // Straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Ease in and out from (t0, v0) to (t1, v1): flat tangents at both ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  // value held from t0 to t1.
  static AnimationCurve Constant(float t0, float t1, float value);
};

}  // namespace engine
