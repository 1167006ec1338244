#pragma once
// RenderSettings: the active engine's scene-wide render settings (reflection source, custom
// reflection texture, sky material). Each engine starts with the defaults.
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderSettings {
 public:
  static DefaultReflectionMode defaultReflectionMode() { return Module().defaultReflectionMode; }
  static void SetDefaultReflectionMode(DefaultReflectionMode m) { Module().defaultReflectionMode = m; }
  static Ref<Texture> customReflection() { return Module().customReflection; }
  static void SetCustomReflection(Ref<Texture> t) { Module().customReflection = std::move(t); }
  static Ref<Material> skybox() { return Module().skybox; }

 private:
  static RenderModule& Module() { return Engine::Instance().GetModule<RenderModule>(); }
};

}  // namespace engine
