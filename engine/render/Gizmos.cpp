/*
 * Every Draw call goes through Record, which appends one command stamped with the colour and
 * matrix held in static state. Points are stored untransformed, and the command's WorldA and
 * WorldB apply the matrix when read. The list keeps growing until Reset empties it.
 */
#include "engine/render/Gizmos.h"

namespace engine {

void Gizmos::Record(GizmoShape shape, const Vector3& a, const Vector3& b, float radius) {
  GizmoCommand c;
  c.shape = shape;
  c.color = _color;
  c.matrix = _matrix;
  c.a = a;
  c.b = b;
  c.radius = radius;
  _commands.push_back(c);
}

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) { Record(GizmoShape::Line, from, to, 0.0f); }
void Gizmos::DrawRay(const Vector3& from, const Vector3& direction) {
  // Stores an end point, as DrawLine does, so readers handle both alike: from (1, 0, 0) with
  // direction (0, 2, 0) gives b = (1, 2, 0).
  Record(GizmoShape::Line, from, from + direction, 0.0f);
}
void Gizmos::DrawWireCube(const Vector3& center, const Vector3& size) { Record(GizmoShape::WireCube, center, size, 0.0f); }
void Gizmos::DrawWireSphere(const Vector3& center, float radius) {
  Record(GizmoShape::WireSphere, center, Vector3::Zero(), radius);
}
void Gizmos::DrawCube(const Vector3& center, const Vector3& size) { Record(GizmoShape::Cube, center, size, 0.0f); }
void Gizmos::DrawSphere(const Vector3& center, float radius) { Record(GizmoShape::Sphere, center, Vector3::Zero(), radius); }

std::vector<GizmoCommand> Gizmos::Lines() {
  std::vector<GizmoCommand> lines;
  for (const GizmoCommand& c : _commands)
    if (c.shape == GizmoShape::Line) lines.push_back(c);
  return lines;
}

void Gizmos::Reset() {
  _commands.clear();
  _color = Color::White();
  _matrix = Matrix4x4::Identity();
}

}  // namespace engine
