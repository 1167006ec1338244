#pragma once
// Vector3Tween: a tween of one 3D value of an engine object: a transform's world position
// (Move), local scale (Scale, PunchScale) or local position (ShakePosition), or a physics
// body's position (MoveBody, through the body's own accessors).
//
// Move and Scale go from the value at the start to `endValue`. PunchScale and ShakePosition
// leave from the value at the start and come back to it exactly at their end:
//  - Punch: 2 * vibrato half-swings (at least one), the first out along +punch at full strength,
//    each later one smaller in equal steps down to zero at the end; the swings back (towards
//    -punch) are scaled by elasticity (0: never below the start value, 1: as far as forward).
//  - Shake: max(2, round(vibrato * duration)) straight segments through random offsets, each
//    direction turned away from the opposite of the previous one by at most `randomness`
//    degrees (all directions equally likely within that cone), scaled per axis by `strength`,
//    fading out linearly when fadeOut is set; offsets are drawn from engine::Random when the
//    tween starts; `snapping` rounds each coordinate of the value to a whole number.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Vector3Tween : public TweenCore {
 public:
  enum class Kind { Position, Scale, PunchScale, ShakePosition, Custom };

  Vector3Tween(Kind kind, Transform* target);
  // A value reached through accessors (a physics body); target is the object that owns it.
  Vector3Tween(Object* target, std::function<Vector3()> get, std::function<void(const Vector3&)> set);

  Vector3 endValue;
  // PunchScale
  Vector3 punch;
  int vibrato = 10;
  float elasticity = 1.0f;
  // ShakePosition
  Vector3 strength;
  float randomness = 90.0f;
  bool snapping = false;
  bool fadeOut = true;

  Vector3 startValue() const { return _start; }
  Kind kind() const { return _kind; }

  bool TargetAlive() const override { return static_cast<bool>(_target); }
  bool HasTarget(const Object* target) const override { return target && _target.Get() == target; }

  // The offset of a punch at fraction u of its length (unit punch, as a factor of `punch`).
  static float PunchFactor(float u, int vibrato, float elasticity);

 protected:
  void Begin() override;
  void Seek(double from, double to, bool includeFrom) override;

 private:
  Vector3 Read() const;
  void Write(const Vector3& v);
  Vector3 ValueAt(float easedFraction) const;
  Vector3 ShakeOffset(float u) const;

  Kind _kind;
  Ref<Object> _target;
  Transform* _transform = nullptr;  // valid while _target lives (the transform itself)
  std::function<Vector3()> _get;
  std::function<void(const Vector3&)> _set;
  Vector3 _start;
  std::vector<Vector3> _shakePoints;  // offsets at the segment ends, the last one zero
};

}  // namespace engine
