#pragma once
// PoolModule: the pool's bookkeeping for one engine: the instances made of each template, by
// the template's instance id, and which of them wait in the pool (last despawned first out).
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class PoolModule : public Module {
 public:
  struct Entry {
    std::vector<Ref<GameObject>> all;
    std::vector<Ref<GameObject>> inactive;
  };
  std::map<int, Entry> templates;
};

}  // namespace engine
