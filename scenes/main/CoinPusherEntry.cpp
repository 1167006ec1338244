// The main scene's way into the coin pusher: a button at the left edge that loads its scene.
#include "scenes/main/MainSections.h"

#include "engine/core/Engine.h"
#include "scenes/CoinPusherScene.h"

namespace scenes::main {
namespace {

// A small button at the left edge above the idle button.
constexpr Vector2 kCoinPusherButtonSize{220.0f, 140.0f};
constexpr Vector2 kCoinPusherButtonCorner{60.0f, 330.0f};  // from the bottom-left corner
constexpr Color kCoinPusherButtonColor{0.55f, 0.35f, 0.75f, 1.0f};

}  // namespace

void BuildCoinPusherEntry(MainSceneParts& parts) {
  engine::RectTransform* rt = Placed(parts.scene, "CoinPusherButton", parts.inGameUI, {0, 0}, kCoinPusherButtonSize,
                                     kCoinPusherButtonCorner);
  ButtonWithText(parts.scene, rt, kCoinPusherButtonColor, "推币机")->onClick.AddPersistentListener([] {
    engine::Engine::Instance().LoadScene(kCoinPusherScene);
  });
}

}  // namespace scenes::main
