#pragma once
// RenderModule: the rendering seam of one engine. In the render phase of each frame it gathers
// the cameras and renderers to draw and hands them to its backend (the null backend unless the
// front end sets another), after refreshing the realtime reflection probes that refresh every
// frame. It also holds the scene-wide render settings (RenderSettings,
// DynamicGI), so that each engine starts with fresh ones. The module is made on first use: by
// the front end when it sets its backend, or by the first use of the render settings; headless
// runs without either draw nothing at all.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

namespace engine {

enum class DefaultReflectionMode { Skybox, Custom };

class RenderModule : public Module {
 public:
  RenderModule();
  int Order() const override { return 100; }
  void Render() override;

  RenderBackend& backend() { return *_backend; }
  // The backend when it is the null one, else null.
  NullRenderBackend* nullBackend() { return dynamic_cast<NullRenderBackend*>(_backend.get()); }
  void SetBackend(std::unique_ptr<RenderBackend> backend);

  // Render settings of the scene.
  DefaultReflectionMode defaultReflectionMode = DefaultReflectionMode::Skybox;
  Ref<Texture> customReflection;
  Ref<Material> skybox;
  int environmentUpdates = 0;

 private:
  std::unique_ptr<RenderBackend> _backend;
};

}  // namespace engine
