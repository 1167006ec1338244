#pragma once
// Independent geometry of the coin model for checks: a coin is its core disc (radius r - h/2)
// swept by a sphere of radius h/2. Distances are found by sampling the core of one coin densely
// and measuring exactly to the other's core, so the checks do not reuse the engine's generator.
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Transform.h"

namespace physics_test {

struct CoinDisc {
  engine::Vector3 centre;
  engine::Vector3 axis;
  float core;    // core radius
  float margin;  // half height
};

inline CoinDisc DiscOf(const engine::Transform& t) {
  return CoinDisc{t.position(), t.rotation() * engine::Vector3::Up(), kCoinRadius - kCoinHeight / 2, kCoinHeight / 2};
}

inline float DistanceToCore(const CoinDisc& d, const engine::Vector3& p) {
  const engine::Vector3 v = p - d.centre;
  const float h = engine::Vector3::Dot(v, d.axis);
  const float rho = (v - d.axis * h).Magnitude();
  const float out = std::max(0.0f, rho - d.core);
  return std::sqrt(h * h + out * out);
}

// Gap between the surfaces of two coins: negative when they overlap (1 m when far apart).
inline float CoinSeparation(const CoinDisc& a, const CoinDisc& b) {
  if ((a.centre - b.centre).Magnitude() > 2 * kCoinRadius + 0.001f) return 1.0f;
  engine::Vector3 u = engine::Vector3::Cross(a.axis, engine::Vector3::Right());
  if (u.SqrMagnitude() < 1e-4f) u = engine::Vector3::Cross(a.axis, engine::Vector3::Forward());
  u = u.Normalized();
  const engine::Vector3 v = engine::Vector3::Cross(a.axis, u);
  float best = 1e9f;
  constexpr int kRings = 16, kSpokes = 96;
  for (int i = 0; i <= kRings; ++i)
    for (int j = 0; j < kSpokes; ++j) {
      const float r = a.core * static_cast<float>(i) / kRings;
      const float th = 6.2831853f * static_cast<float>(j) / kSpokes;
      best = std::min(best, DistanceToCore(b, a.centre + (u * std::cos(th) + v * std::sin(th)) * r));
    }
  return best - a.margin - b.margin;
}

// Height of the coin's lowest surface point above the plane y = 0 (negative when below).
inline float CoinBottom(const CoinDisc& d) {
  const float sinTilt = std::sqrt(std::max(0.0f, 1 - d.axis.y * d.axis.y));
  return d.centre.y - d.core * sinTilt - d.margin;
}

}  // namespace physics_test
