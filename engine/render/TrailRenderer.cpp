/*
 * Each LateUpdate drops expired points from the front of the trail, then may append one at the
 * back, which keeps _points in age order.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    throw ArgumentOutOfRangeError("TrailRenderer: no position " + std::to_string(index));
  }
  return _points[static_cast<size_t>(index)].position;
}

void TrailRenderer::LateUpdate() {
  const double now = Time::timeAsDouble();
  // Runs before the emitting test so that points age out even when emission is off. With time 5, a
  // point born at 2 survives at 7 and goes after it.
  _points.erase(std::remove_if(_points.begin(), _points.end(), [&](const Point& p) { return now - p.born > time; }),
                _points.end());
  if (!emitting) return;
  const Vector3 here = transform()->position();
  if (_points.empty() || Vector3::Distance(_points.back().position, here) >= minVertexDistance) {
    _points.push_back({here, now});
  }
}

}  // namespace engine
