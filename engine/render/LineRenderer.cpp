/*
 * Keeps the point list behind bounds-checked access; SetPosition never grows it, so the count must
 * be set first.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/core/Errors.h"

namespace engine {

// A negative count becomes 0, since the cast to size_t would turn it into a huge size. Shrinking
// drops points from the end.
void LineRenderer::SetPositionCount(int count) { _positions.resize(static_cast<size_t>(count < 0 ? 0 : count)); }

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) throw ArgumentOutOfRangeError("LineRenderer: no position " + std::to_string(index));
  return _positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= positionCount()) throw ArgumentOutOfRangeError("LineRenderer: no position " + std::to_string(index));
  _positions[static_cast<size_t>(index)] = position;
}

}  // namespace engine
