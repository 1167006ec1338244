// The helpers the main scene's sections share: channel listeners and the in-game controls' places.
#include "scenes/main/MainSceneParts.h"

#include <utility>

#include "Common/Utils/EventChannels/Scripts/VoidEventChannelListener.h"
#include "engine/ui/Label.h"

namespace scenes::main {
namespace {

// Every listener of the knock road answers on the next frame (delay 0).
constexpr float kListenerDelay = 0.0f;
constexpr int kTopButtonFontSize = 46;

}  // namespace

void Listen(engine::GameObject& go, const std::shared_ptr<VoidEventChannelSO>& channel, std::function<void()> response) {
  auto* listener = go.AddComponent<VoidEventChannelListener>();
  listener->SetEventChannel(channel);
  listener->SetDelay(kListenerDelay);
  listener->Response().AddPersistentListener(std::move(response));
}

engine::Button* ControlButton(MainSceneParts& parts, const char* name, Column column, int row, Color color, const char* text,
                              const char* note) {
  const float anchorX = column == Column::Left ? 0.0f : column == Column::Centre ? 0.5f : 1.0f;
  const float x = column == Column::Left ? kMargin : column == Column::Centre ? 0.0f : -kMargin;
  engine::RectTransform* rt = Placed(parts.scene, name, parts.inGameUI, {anchorX, 0}, kControlSize, {x, kControlRows[row]});
  return note ? ButtonWithText(parts.scene, rt, color, text, note) : ButtonWithText(parts.scene, rt, color, text);
}

engine::Button* TopButton(MainSceneParts& parts, const char* name, int slot, Color color, const char* text) {
  engine::RectTransform* rt = Placed(parts.scene, name, parts.inGameUI, {1, 1}, kTopButtonSize,
                                     {-kMargin - kTopButtonStep * static_cast<float>(slot), -kMargin});
  engine::Button* button = ButtonWithText(parts.scene, rt, color, text);
  button->GetComponentInChildren<engine::Label>()->fontSize = kTopButtonFontSize;
  return button;
}

}  // namespace scenes::main
