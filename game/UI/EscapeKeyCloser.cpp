#include "UI/EscapeKeyCloser.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIModule.h"

namespace UI {

engine::Button* EscapeKeyCloser::TopControl() const {
  const std::vector<engine::UIDrawItem>& drawn = engine::Engine::Instance().GetModule<engine::UIModule>().drawList();
  engine::Button* top = nullptr;
  std::size_t topIndex = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    for (const engine::Ref<engine::Button>& control : closeControls) {
      engine::Button* button = control.Get();
      if (!button || !button->IsInteractable() || drawn[i].source != button->targetGraphic.Get()) continue;
      if (!top || i >= topIndex) {
        top = button;
        topIndex = i;
      }
    }
  }
  return top;
}

void EscapeKeyCloser::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  if (engine::Button* button = TopControl()) button->Press();
}

}  // namespace UI
