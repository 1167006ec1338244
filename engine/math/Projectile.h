#pragma once
// Projectile: the ballistics of a body thrown under constant gravity (no drag).
//
// VelocityByAngle gives the launch velocity that carries a body from origin to target when it
// leaves at `angle` degrees above the horizontal:
//   d = horizontal distance, dy = target.y - origin.y, t = tan(angle),
//   h = sqrt(|g| d^2 / (2 (d t - dy)))   (horizontal speed),
//   v = (dx / d * h, t * h, dz / d * h).
// That has a real answer only when d > 0 and d t > dy. Elsewhere the result is still a finite
// velocity that reaches the target:
//  - the target is above the line of the angle (d t <= dy): the body leaves at the angle of the
//    least launch speed for that target instead, halfway between the target's own elevation and
//    straight up, which always lies above it;
//  - the target is straight above or below (d about 0): zero (the body drops, which lands it
//    on a target below);
//  - gravity that does not pull down (gravityY >= 0): zero.
// gravityY is the vertical component of gravity, negative for a pull downwards.
#include "engine/math/Vector3.h"

namespace engine::Projectile {

// Horizontal distances below this count as straight above or below.
inline constexpr float kMinHorizontalDistance = 1e-5f;

Vector3 VelocityByAngle(const Vector3& origin, const Vector3& target, float angle, float gravityY);

// Where a body thrown from origin with velocity is after time seconds.
Vector3 PositionAt(const Vector3& origin, const Vector3& velocity, float gravityY, float time);

// The time at which a body thrown from origin with velocity comes to the target: over the
// horizontal distance when it moves sideways, else the later time it falls to the target's
// height. 0 when it never gets there.
float TimeToReach(const Vector3& origin, const Vector3& velocity, const Vector3& target, float gravityY);

}  // namespace engine::Projectile
