#pragma once
// TapCollector: collects what the first finger touches. Every frame with a touch, the first one
// (in any phase, so a finger held on a coin keeps hitting it) casts a ray from the main camera
// through its screen position, at most kMaxDistance long, against CollectableLayerMask; the
// nearest hit's object (the one carrying the hit collider's rigid body, else the collider's own)
// is collected when it has an ICollectable. Anything else the ray meets first shields what lies
// behind it. A touch whose press landed on the UI (a control, a field, a panel that blocks
// presses) is the UI's for as long as it lasts and casts nothing; one that began on the world
// keeps casting wherever it moves.
#include "engine/core/Component.h"

namespace Objects::Coin {

class TapCollector : public engine::Component {
 public:
  static constexpr float kMaxDistance = 10000.0f;

  int CollectableLayerMask = -1;

  void Update() override;
};

}  // namespace Objects::Coin
