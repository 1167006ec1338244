#pragma once
// UpdateSky: captures the sky once and makes it the scene's reflection. Before the first frame
// it adds a reflection probe that sees no scene objects (culling mask 0; realtime, refreshed
// only from code, no time slicing), switches the scene's default reflection to custom, and
// then, from a routine: refreshes the environment lighting, renders the probe, and at the end
// of that frame sets the probe's cubemap as the custom reflection (none when the texture is
// not a cubemap).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ReflectionProbe.h"

namespace Common::Utils {

class UpdateSky : public engine::Component {
 public:
  // Added at run time.
  engine::Ref<engine::ReflectionProbe> baker;

  void Start() override;

 private:
  engine::Routine UpdateEnvironment();
};

}  // namespace Common::Utils
