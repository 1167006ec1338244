#pragma once
// Gizmos: the editor's selection drawing. Nothing is drawn in the game; every call is recorded
// with the colour and drawing matrix current at the time, so tools and tests can read the
// shapes back. Process-wide, main thread only; Reset clears the record and restores white and
// the identity matrix.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class GizmoShape { Line, WireCube, WireSphere, Cube, Sphere };

struct GizmoCommand {
  GizmoShape shape = GizmoShape::Line;
  Color color;
  Matrix4x4 matrix;
  // Line: from a to b. Cubes: centre a, size b. Spheres: centre a, radius.
  Vector3 a;
  Vector3 b;
  float radius = 0.0f;

  // a and b carried through the drawing matrix.
  Vector3 WorldA() const { return matrix.MultiplyPoint3x4(a); }
  Vector3 WorldB() const { return matrix.MultiplyPoint3x4(b); }
};

class Gizmos {
 public:
  static Color color() { return _color; }
  static void SetColor(const Color& c) { _color = c; }
  static const Matrix4x4& matrix() { return _matrix; }
  static void SetMatrix(const Matrix4x4& m) { _matrix = m; }

  static void DrawLine(const Vector3& from, const Vector3& to);
  // A line from `from` to from + direction.
  static void DrawRay(const Vector3& from, const Vector3& direction);
  static void DrawWireCube(const Vector3& center, const Vector3& size);
  static void DrawWireSphere(const Vector3& center, float radius);
  static void DrawCube(const Vector3& center, const Vector3& size);
  static void DrawSphere(const Vector3& center, float radius);

  static const std::vector<GizmoCommand>& Commands() { return _commands; }
  // The recorded lines only, in drawing order.
  static std::vector<GizmoCommand> Lines();
  static void Reset();

 private:
  static void Record(GizmoShape shape, const Vector3& a, const Vector3& b, float radius);

  static inline Color _color = Color::White();
  static inline Matrix4x4 _matrix = Matrix4x4::Identity();
  static inline std::vector<GizmoCommand> _commands;
};

}  // namespace engine
