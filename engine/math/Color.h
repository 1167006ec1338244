/*
 * A small value type for colour arithmetic. The operators work component by component, alpha
 * included, and do not clamp, so results can leave [0, 1]. Blending is done by LerpUnclamped,
 * which Lerp calls after limiting t.
 */
#pragma once
// RGBA colour, components nominally in [0, 1]. A default-constructed Color is (0, 0, 0, 0);
// the (r, g, b) constructor gives alpha 1. Equality is exact.
namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  // Every index other than 0, 1 and 2 selects a, so -1 and 7 both give alpha.
  float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
  float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Alpha is scaled as well: White() * 0.5f is (0.5, 0.5, 0.5, 0.5), not an opaque grey.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  // (1, 0.92, 0.016): a warm yellow rather than pure (1, 1, 0).
  static constexpr Color Yellow() { return {1.0f, 0.92f, 0.016f, 1.0f}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  // Equal to a default-constructed Color; it differs from Black() only in alpha.
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // Component-wise interpolation, t clamped to [0, 1].
  static Color Lerp(const Color& a, const Color& b, float t);
  static constexpr Color LerpUnclamped(const Color& a, const Color& b, float t) {
    // A t outside [0, 1] extrapolates: r going from 0.2 to 0.6 at t = 1.5 gives 0.8.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
  }
};

constexpr Color operator*(float s, const Color& c) { return c * s; }

}  // namespace engine
