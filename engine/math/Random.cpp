/*
 * Supplies random numbers, points and rotations from one generator shared by the whole program.
 * Each draw advances that generator, so a seed or restored state fixes what follows only if the
 * calls come in the same order. It has no lock, so threads must not use it at the same time.
 */
#include "engine/math/Random.h"

#include <cmath>

namespace engine {

std::mt19937& Random::Engine() {
  static std::mt19937 engine(kDefaultSeed);
  return engine;
}

void Random::InitState(std::uint32_t seed) { Engine().seed(seed); }

Random::StateData Random::State() { return StateData{Engine()}; }

void Random::SetState(const StateData& state) { Engine() = state.engine; }

// The divisor is 2^24 - 1, so both 0 and 1 can come out.
float Random::ValueFromBits(std::uint32_t bits) {
  // 24 bits fit a float's significand exactly; the quotient is correctly rounded.
  return static_cast<float>(bits >> 8) / 16777215.0f;
}

float Random::RangeFromBits(float min, float max, std::uint32_t bits) {
  const float v = ValueFromBits(bits);
  const float r = (1.0f - v) * min + v * max;
  // Rounding may push r just past a bound, and min may exceed max, so the bounds are ordered
  // before clamping.
  const float lo = min < max ? min : max;
  const float hi = min < max ? max : min;
  return r < lo ? lo : (r > hi ? hi : r);
}

float Random::value() { return ValueFromBits(static_cast<std::uint32_t>(Engine()())); }

float Random::Range(float min, float max) {
  return RangeFromBits(min, max, static_cast<std::uint32_t>(Engine()()));
}

int Random::Range(int min, int max) {
  // An empty or reversed range returns without a draw, leaving the sequence where it was.
  if (max <= min) return min;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
  // Accept only outputs below the largest multiple of span, so every residue is equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
  // For a span of 10 the limit is 4294967290; the six outputs from there up are redrawn, so one
  // call may use several draws.
  std::uint64_t raw;
  do {
    raw = static_cast<std::uint32_t>(Engine()());
  } while (raw >= limit);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(raw % span));
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    // Braces fix left-to-right evaluation, so x, y and z take their draws in that order and a seed
    // gives the same point.
    const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    const Vector3 p = insideUnitSphere();
    const float sqr = p.SqrMagnitude();
    // Very short points would lose precision when scaled up.
    if (sqr > 1e-4f) return p / std::sqrt(sqr);
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Quaternion Random::rotation() {
  for (;;) {
    const Quaternion q{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f),
                       Range(-1.0f, 1.0f)};
    const float sqr = Quaternion::Dot(q, q);
    // Dropping points outside the unit ball keeps the cube's corners from favouring some
    // rotations; the lower bound avoids dividing by a tiny length.
    if (sqr > 1e-4f && sqr <= 1.0f) {
      const float mag = std::sqrt(sqr);
      return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
    }
  }
}

}  // namespace engine
