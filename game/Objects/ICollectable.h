#pragma once
// ICollectable: the base of everything the tap collector can pick up (coins, feature cubes).
// OnCollect collects the object once: the first call marks it and writes "Collectd <name>" to
// the engine log, later calls do nothing until reset() clears the mark. Subclasses replace or
// extend both.
#include "engine/core/Component.h"

namespace Objects {

class ICollectable : public engine::Component {
 public:
  virtual void OnCollect();
  virtual void reset();

  bool hasCollected() const { return _hasCollected; }

 protected:
  bool _hasCollected = false;
};

}  // namespace Objects
