#pragma once
// 2D vector (single precision). Equality is exact; use Approximately for a tolerance.
// Conversion to 3D: Vector2::ToVector3() gives (x, y, 0); Vector3::ToVector2() drops z.
namespace engine {

struct Vector3;

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  float& operator[](int i) { return i == 0 ? x : y; }
  float operator[](int i) const { return i == 0 ? x : y; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
  constexpr bool operator==(const Vector2&) const = default;

  float Magnitude() const;
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  // This vector scaled to length 1, or zero when its magnitude is below 1e-5.
  Vector2 Normalized() const;
  void Normalize() { *this = Normalized(); }
  Vector3 ToVector3() const;

  static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 One() { return {1.0f, 1.0f}; }
  static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

  // True when a and b are closer than 1e-5.
  static bool Approximately(Vector2 a, Vector2 b);
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b);
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);  // t clamped to [0, 1]
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength);
  // Unsigned angle between from and to in degrees, in [0, 180]; 0 if either is (near) zero.
  static float Angle(Vector2 from, Vector2 to);
  // Critically damped spring from current towards target, the 2D form of Mathf::SmoothDamp:
  // currentVelocity is carried between calls, maxSpeed limits the speed (by magnitude), and the
  // result never passes the target (it stops there with the velocity zeroed). A step of 0 s
  // returns current.
  static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace engine
