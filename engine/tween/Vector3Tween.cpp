/*
 * Animates one vector on a target: a move to an end value, a punch or a shake. Begin captures the
 * current value and, for a shake, draws all its random points up front, so that replaying a
 * position gives the same result. Seek then maps a position in the loop through the ease to a
 * value and writes it. Both ends of a loop are written exactly, without going through the ease.
 */
#include "engine/tween/Vector3Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Errors.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

namespace engine {

Vector3Tween::Vector3Tween(Kind kind, Transform* target) : _kind(kind), _target(target), _transform(target) {
  if (!target) throw MissingReferenceError("Tween: the target transform is not set");
}

Vector3Tween::Vector3Tween(Object* target, std::function<Vector3()> get, std::function<void(const Vector3&)> set)
    : _kind(Kind::Custom), _target(target), _get(std::move(get)), _set(std::move(set)) {
  if (!target) throw MissingReferenceError("Tween: the target is not set");
}

// Must use the same property and space as Write for each kind, since the captured value is later
// written back: a move works in world space, a shake in local space.
Vector3 Vector3Tween::Read() const {
  switch (_kind) {
    case Kind::Position:
      return _transform->position();
    case Kind::Scale:
    case Kind::PunchScale:
      return _transform->localScale();
    case Kind::ShakePosition:
      return _transform->localPosition();
    case Kind::Custom:
      return _get();
  }
  return {};
}

void Vector3Tween::Write(const Vector3& v) {
  if (!_target) return;
  switch (_kind) {
    case Kind::Position:
      _transform->SetPosition(v);
      break;
    case Kind::Scale:
    case Kind::PunchScale:
      _transform->SetLocalScale(v);
      break;
    case Kind::ShakePosition:
      _transform->SetLocalPosition(v);
      break;
    case Kind::Custom:
      _set(v);
      break;
  }
}

// Splits the time into half swings of a sine, alternating in sign and shrinking. With vibrato 2
// there are 4 halves; u = 0.375 gives x = 1.5, the peak of half 1, so with elasticity 1 the result
// is -0.75.
float Vector3Tween::PunchFactor(float u, int vibrato, float elasticity) {
  if (u <= 0.0f || u >= 1.0f) return 0.0f;
  // At least one half, so a vibrato of 0 doesn't divide by zero.
  const int halves = std::max(1, 2 * vibrato);
  const float x = u * static_cast<float>(halves);
  // Keeps the index in range if the multiplication rounds x up to halves.
  const int i = std::min(halves - 1, static_cast<int>(std::floor(x)));
  const float local = x - static_cast<float>(i);
  const float amplitude = static_cast<float>(halves - i) / static_cast<float>(halves);
  const float sign = (i % 2 == 0) ? 1.0f : -elasticity;
  return std::sin(Mathf::PI * local) * amplitude * sign;
}

Vector3 Vector3Tween::ShakeOffset(float u) const {
  const int n = static_cast<int>(_shakePoints.size());
  if (n == 0 || u <= 0.0f || u >= 1.0f) return Vector3::Zero();
  const float x = u * static_cast<float>(n);
  const int i = std::min(n - 1, static_cast<int>(std::floor(x)));
  // Segment i runs from the previous point to point i, and the first leaves from zero. With 4
  // points, u = 0.375 is halfway between points 0 and 1.
  const Vector3 from = i == 0 ? Vector3::Zero() : _shakePoints[static_cast<size_t>(i - 1)];
  return Vector3::LerpUnclamped(from, _shakePoints[static_cast<size_t>(i)], x - static_cast<float>(i));
}

void Vector3Tween::Begin() {
  if (!_target) return;
  _start = Read();
  if (_kind != Kind::ShakePosition) return;
  // Vibrato counts points per second: 10 over 0.5 seconds gives 5. The minimum of 2 leaves one
  // real offset before the closing zero.
  const int n = std::max(2, Mathf::RoundToInt(static_cast<float>(vibrato) * duration));
  _shakePoints.assign(static_cast<size_t>(n), Vector3::Zero());
  // Randomness 0 gives 1, so each direction exactly reverses the last; 180 gives -1, which allows
  // any direction.
  const float cosMax = std::cos(Mathf::Clamp(randomness, 0.0f, 180.0f) * Mathf::Deg2Rad);
  Vector3 direction = Random::onUnitSphere();
  // Stops before n, so the last point stays zero and the shake ends where it began.
  for (int k = 1; k < n; ++k) {
    if (k > 1) {
      // A direction in the cone of half-angle `randomness` about the opposite of the last one.
      const Vector3 base = -direction;
      Vector3 axis = Vector3::Cross(base, Random::onUnitSphere()).Normalized();
      // The cross product vanishes when both vectors are parallel, so fixed axes stand in; a
      // rotation needs a nonzero axis.
      if (axis == Vector3::Zero()) axis = Vector3::Cross(base, Vector3::Up()).Normalized();
      if (axis == Vector3::Zero()) axis = Vector3::Right();
      // Drawing the cosine instead of the angle keeps directions from crowding around the cone's
      // centre.
      const float cosAngle = Random::Range(cosMax, 1.0f);
      const float angle = std::acos(Mathf::Clamp(cosAngle, -1.0f, 1.0f)) * Mathf::Rad2Deg;
      direction = (Quaternion::AngleAxis(angle, axis) * base).Normalized();
    }
    // With 4 points the offsets are scaled by 0.75, 0.5 and 0.25.
    const float fade = fadeOut ? static_cast<float>(n - k) / static_cast<float>(n) : 1.0f;
    _shakePoints[static_cast<size_t>(k - 1)] = Vector3::Scale(direction, strength) * fade;
  }
}

Vector3 Vector3Tween::ValueAt(float e) const {
  switch (_kind) {
    case Kind::Position:
    case Kind::Scale:
    case Kind::Custom:
      // Unclamped, so an ease value above 1 carries past the end value.
      return Vector3::LerpUnclamped(_start, endValue, e);
    case Kind::PunchScale:
      return _start + punch * PunchFactor(e, vibrato, elasticity);
    case Kind::ShakePosition: {
      Vector3 v = _start + ShakeOffset(e);
      // Rounds the final position, not the offset, so a fractional start is also snapped until
      // Seek restores it at the end.
      if (snapping) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
      return v;
    }
  }
  return _start;
}

// The value depends on the destination alone, so the origin and the loop-start flag are ignored.
void Vector3Tween::Seek(double, double to, bool) {
  if (!_target) return;
  const bool returns = _kind == Kind::PunchScale || _kind == Kind::ShakePosition;
  // Tested before the start case so that a zero-length tween, sought at 0, lands on its end value.
  // It also keeps the division below away from a zero duration.
  if (to >= duration) {
    Write(returns ? _start : endValue);  // exactly the end value
  } else if (to <= 0.0) {
    Write(_start);
  } else {
    Write(ValueAt(EvaluateEase(ease, static_cast<float>(to / duration))));
  }
}

}  // namespace engine
