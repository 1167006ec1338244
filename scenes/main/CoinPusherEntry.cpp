// The main scene's way into the coin pusher: a button in the left column that loads its scene.
#include "scenes/main/MainSections.h"

#include "engine/core/Engine.h"
#include "scenes/CoinPusherScene.h"

namespace scenes::main {
namespace {

constexpr Color kCoinPusherButtonColor{0.6f, 0.4f, 0.85f, 1.0f};

}  // namespace

void BuildCoinPusherEntry(MainSceneParts& parts) {
  ControlButton(parts, "CoinPusherButton", Column::Left, 1, kCoinPusherButtonColor, "推币机")->onClick.AddPersistentListener([] {
    engine::Engine::Instance().LoadScene(kCoinPusherScene);
  });
}

}  // namespace scenes::main
