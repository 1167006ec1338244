#pragma once
// ReflectionProbe: captures its surroundings into a cubemap that reflective materials (or the
// scene's custom reflection) use. Realtime probes own their cubemap, made on the first render;
// baked and custom ones use the one they are given.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Cubemap.h"
#include "engine/render/Texture.h"

namespace engine {

enum class ReflectionProbeMode { Baked, Realtime, Custom };
enum class ReflectionProbeRefreshMode { OnAwake, EveryFrame, ViaScripting };
enum class ReflectionProbeTimeSlicingMode { AllFacesAtOnce, IndividualFaces, NoTimeSlicing };

class ReflectionProbe : public Component {
 public:
  ReflectionProbeMode mode = ReflectionProbeMode::Baked;
  ReflectionProbeRefreshMode refreshMode = ReflectionProbeRefreshMode::OnAwake;
  ReflectionProbeTimeSlicingMode timeSlicingMode = ReflectionProbeTimeSlicingMode::AllFacesAtOnce;
  // Layers captured: bit n for layer n (0 captures only the sky).
  int cullingMask = -1;
  // Edge length of the cubemap faces in pixels.
  int resolution = 128;
  // The cubemap of a baked or custom probe.
  Ref<Texture> customBakedTexture;

  // The texture the probe's reflections come from: a realtime probe's own cubemap (unset before
  // its first render), else customBakedTexture.
  Ref<Texture> texture() const;

  // Renders a realtime probe through the render backend; returns the render's id (from 1).
  // Rendering is immediate here, so the render is finished when this returns.
  int RenderProbe();
  int renderCount() const { return _renders; }

  void OnEnable() override;

 private:
  std::shared_ptr<Cubemap> _realtime;
  int _renders = 0;
};

}  // namespace engine
