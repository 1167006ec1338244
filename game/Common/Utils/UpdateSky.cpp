/*
 * Makes a probe's picture of the sky the scene's custom reflection. Start sets up the probe and
 * the reflection mode, then leaves the rest to a routine, because the result is collected later
 * than it is requested.
 */
#include "Common/Utils/UpdateSky.h"

#include "engine/core/Engine.h"
#include "engine/render/Cubemap.h"
#include "engine/render/DynamicGI.h"
#include "engine/render/RenderSettings.h"

namespace Common::Utils {

void UpdateSky::Start() {
  // Settings before the probe wakes, so that it does not render on its own.
  baker = gameObject()->AddComponent<engine::ReflectionProbe>([](engine::ReflectionProbe& probe) {
    probe.cullingMask = 0;
    probe.refreshMode = engine::ReflectionProbeRefreshMode::ViaScripting;
    probe.mode = engine::ReflectionProbeMode::Realtime;
    probe.timeSlicingMode = engine::ReflectionProbeTimeSlicingMode::NoTimeSlicing;
  });
  engine::RenderSettings::SetDefaultReflectionMode(engine::DefaultReflectionMode::Custom);
  StartRoutine(UpdateEnvironment());
}

engine::Routine UpdateSky::UpdateEnvironment() {
  engine::DynamicGI::UpdateEnvironment();
  baker->RenderProbe();
  // The texture is fetched only after this wait, which leaves the probe the rest of the frame to
  // render.
  co_await engine::Wait::EndOfFrame();
  engine::Ref<engine::Texture> texture = baker->texture();
  engine::RenderSettings::SetCustomReflection(texture.As<engine::Cubemap>());
}

}  // namespace Common::Utils
