#pragma once
// Easing of a tween's progress: maps the fraction of a loop done, t in [0, 1], to the fraction
// of the change applied. Every ease gives exactly 0 at t = 0 and exactly 1 at t = 1.
//
// The default ease of new tweens (other than sequences, which default to Linear) is OutQuad; it
// is a setting of the tween module (Tween::SetDefaultEase).
namespace engine {

enum class Ease {
  Linear,
  InQuad,     // t^2: starts slowly
  OutQuad,    // 1 - (1 - t)^2: ends slowly (the default)
  InOutQuad,  // quadratic in for the first half, quadratic out for the second
};

float EvaluateEase(Ease ease, float t);

}  // namespace engine
