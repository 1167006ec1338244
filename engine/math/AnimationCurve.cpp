/*
 * Evaluates keyframed curves and builds simple ones. Evaluate first settles empty curves and times
 * outside the keys, then finds the surrounding pair by binary search and blends it. The search
 * depends on the time order that AddKey maintains.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // First key strictly after time; the segment is [right - 1, right].
  const auto right = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k0 = *(right - 1);
  const Keyframe& k1 = *right;
  const float m0 = k0.outTangent;
  const float m1 = k1.inTangent;
  // Tested before the blend, where an infinite slope would turn the result into infinity or NaN.
  if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;
  const float dt = k1.time - k0.time;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // From (0, 0) to (2, 10) with flat tangents, time 0.5 gives s = 0.25, h01 = 0.15625 and a value
  // of 1.5625.
  return h00 * k0.value + h10 * dt * m0 + h01 * k1.value + h11 * dt * m1;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  const auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                                   [](const Keyframe& k, float t) { return k.time < t; });
  // lower_bound finds the first key not earlier than the new one, so a key at the same time can
  // only be here.
  if (at != keys.end() && at->time == key.time) return -1;
  const auto index = at - keys.begin();
  keys.insert(at, key);
  return static_cast<int>(index);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero below and put two keys at one time; the single key keeps v0
  // and v1 is dropped.
  if (t0 == t1) return AnimationCurve({Keyframe{t0, v0}});
  const float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe{t0, v0}});
  return AnimationCurve({Keyframe{t0, v0}, Keyframe{t1, v1}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  // With equal end values and flat tangents the blend stays at value, since h00 and h01 add up to
  // 1.
  return EaseInOut(t0, value, t1, value);
}

}  // namespace engine
