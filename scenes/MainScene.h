#pragma once
// The game's scenes: builder functions that assemble each scene from authored content.
#include "engine/core/Engine.h"

namespace scenes {

// Name of the main (knocking) scene.
inline constexpr const char* kMainScene = "Main";

// Builds the main scene into scene (called by the engine inside an ActivationBatch).
void BuildMainScene(engine::Scene& scene);

// Registers every scene of the game with the engine under its name.
void RegisterScenes(engine::Engine& engine);

}  // namespace scenes
