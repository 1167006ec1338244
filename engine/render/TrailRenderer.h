#pragma once
// TrailRenderer: a ribbon left behind a moving object. While emitting it records the object's
// world position after each frame's updates (LateUpdate) whenever it has moved at least
// minVertexDistance from the last recorded point; points older than `time` seconds (scaled game
// time) fall away. Switching emitting off keeps the recorded points, which then age out.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  float time = 5.0f;
  float minVertexDistance = 0.1f;
  float startWidth = 1.0f;
  float endWidth = 0.0f;
  bool emitting = true;

  // Removes every recorded point.
  void Clear() { _points.clear(); }
  int positionCount() const { return static_cast<int>(_points.size()); }
  // Oldest first. Throws ArgumentOutOfRangeError outside 0 .. positionCount() - 1.
  Vector3 GetPosition(int index) const;

  void LateUpdate() override;

 private:
  struct Point {
    Vector3 position;
    double born = 0;
  };
  std::vector<Point> _points;
};

}  // namespace engine
