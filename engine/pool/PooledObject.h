#pragma once
// PooledObject: the pool's mark on every instance it made: which template it came from and
// whether it is out of the pool now. Added by the pool; game code does not add it.
#include "engine/core/Component.h"

namespace engine {

class PooledObject : public Component {
 public:
  int prefabId = 0;
  bool spawned = false;
};

}  // namespace engine
