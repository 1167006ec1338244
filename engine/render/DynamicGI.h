#pragma once
// DynamicGI: real-time global illumination. UpdateEnvironment refreshes the ambient lighting
// from the current sky; the backend reads the count to know when to recompute.
#include "engine/core/Engine.h"
#include "engine/render/RenderModule.h"

namespace engine {

class DynamicGI {
 public:
  static void UpdateEnvironment() { ++Engine::Instance().GetModule<RenderModule>().environmentUpdates; }
  static int environmentUpdateCount() { return Engine::Instance().GetModule<RenderModule>().environmentUpdates; }
};

}  // namespace engine
