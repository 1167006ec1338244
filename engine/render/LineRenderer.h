#pragma once
// LineRenderer: a line through a list of world-space points, drawn as a camera-facing ribbon
// whose width goes from startWidth at the first point to endWidth at the last, in the
// material's colour. Fewer than two points draw nothing.
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  float startWidth = 0.1f;
  float endWidth = 0.1f;

  int positionCount() const { return static_cast<int>(_positions.size()); }
  // Resizes the list; new points are at the origin.
  void SetPositionCount(int count);
  // Throws ArgumentOutOfRangeError outside 0 .. positionCount() - 1.
  Vector3 GetPosition(int index) const;
  void SetPosition(int index, const Vector3& position);
  // Replaces every point.
  void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }
  const std::vector<Vector3>& positions() const { return _positions; }

 private:
  std::vector<Vector3> _positions;
};

}  // namespace engine
