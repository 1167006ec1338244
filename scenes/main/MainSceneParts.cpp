// The helpers the main scene's sections share: channel listeners and the right-hand button column.
#include "scenes/main/MainSceneParts.h"

#include <utility>

#include "Common/Utils/EventChannels/Scripts/VoidEventChannelListener.h"

namespace scenes::main {
namespace {

// Every listener of the knock road answers on the next frame (delay 0).
constexpr float kListenerDelay = 0.0f;

// The column of buttons at the right edge, from the bottom up.
constexpr Vector2 kSideButtonSize{220.0f, 140.0f};
constexpr float kSideButtonRight = -60.0f;
constexpr float kSideButtonBottom = 160.0f;
constexpr float kSideButtonStep = 170.0f;
constexpr Color kSideButtonColor{0.9f, 0.6f, 0.15f, 1.0f};

}  // namespace

void Listen(engine::GameObject& go, const std::shared_ptr<VoidEventChannelSO>& channel, std::function<void()> response) {
  auto* listener = go.AddComponent<VoidEventChannelListener>();
  listener->SetEventChannel(channel);
  listener->SetDelay(kListenerDelay);
  listener->Response().AddPersistentListener(std::move(response));
}

engine::Button* SideButton(MainSceneParts& parts, const char* name, int slot, const char* text) {
  engine::RectTransform* rt = Placed(parts.scene, name, parts.inGameUI, {1, 0}, kSideButtonSize,
                                     {kSideButtonRight, kSideButtonBottom + kSideButtonStep * static_cast<float>(slot)});
  return ButtonWithText(parts.scene, rt, kSideButtonColor, text);
}

}  // namespace scenes::main
