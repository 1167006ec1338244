#pragma once
// The process-wide seedable random source (main thread only). Backed by std::mt19937, whose
// output sequence the standard fixes, and seeded with kDefaultSeed at start, so a run is
// deterministic unless InitState picks another seed. Every draw is derived here from the raw
// 32-bit outputs (no standard distributions, whose results vary between library builds):
// - value(): the top 24 bits b of one output, as b / (2^24 - 1): exact, evenly spaced, and both
//   0 and 1 are reachable.
// - Range(float min, float max): (1 - v) * min + v * max for v = value(), kept inside [min, max]:
//   v = 0 gives exactly min and v = 1 exactly max.
// - Range(int min, int max): rejection sampling of whole outputs for an unbiased value in
//   [min, max); min when max <= min.
// - insideUnitSphere / insideUnitCircle: points with each coordinate Range(-1, 1), rejected
//   until inside the ball; onUnitSphere and rotation() normalise such points (4D for rotation),
//   which makes them uniform.
#include <cstdint>
#include <random>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Random {
 public:
  static constexpr std::uint32_t kDefaultSeed = 5489u;

  // A saved generator state (copy of the engine).
  struct StateData {
    std::mt19937 engine;
  };

  static void InitState(std::uint32_t seed);
  static StateData State();
  static void SetState(const StateData& state);

  // In [0, 1], both ends included.
  static float value();
  // In [min, max], both ends included (also when min > max).
  static float Range(float min, float max);
  // In [min, max), max excluded; min when max <= min.
  static int Range(int min, int max);
  // Uniform in the unit ball (magnitude <= 1).
  static Vector3 insideUnitSphere();
  // Uniform on the unit sphere (magnitude 1).
  static Vector3 onUnitSphere();
  // Uniform in the unit disc (magnitude <= 1).
  static Vector2 insideUnitCircle();
  // Uniform random rotation.
  static Quaternion rotation();

  // The mappings used above, from raw 32-bit outputs.
  static float ValueFromBits(std::uint32_t bits);
  static float RangeFromBits(float min, float max, std::uint32_t bits);

 private:
  static std::mt19937& Engine();
};

}  // namespace engine
