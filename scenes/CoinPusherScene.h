#pragma once
// The coin-pusher scene: a pusher table with its pusher moving back and forth, the coin
// launcher on its rail in front of it, the stick and the charge button, the coin counter, the
// toasts, and the button back to the main scene.
#include "engine/core/Scene.h"

namespace scenes {

// Name of the coin-pusher scene.
inline constexpr const char* kCoinPusherScene = "CoinPusher";

// Builds the coin-pusher scene into scene (called by the engine inside an ActivationBatch).
void BuildCoinPusherScene(engine::Scene& scene);

}  // namespace scenes
