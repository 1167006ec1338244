/*
 * Builds a grid of buttons whose clicks report their position in _soundButtons, then repaints the
 * whole grid on each click.
 */
#include "UI/SoundPanel.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void SoundPanel::Start() { Init(static_cast<int>(Sounds.size())); }

void SoundPanel::Init(int SoundNum) {
  for (int i = 0; i < SoundNum; ++i) {
    engine::GameObject* go = SoundButtonPrefab->Instantiate(Grid.Get());
    auto* button = go->GetComponent<SoundButton>();
    if (!button)
      throw engine::MissingReferenceError("the sound button template " + SoundButtonPrefab->name() + " has no SoundButton");
    // Taken from the list size, not from i, so a further Init continues the numbering: after three
    // buttons the next gets 3.
    const int id = static_cast<int>(_soundButtons.size());
    _soundButtons.emplace_back(button);
    button->Button->onClick.AddListener(this, [this, id] { OnButtonClick(id); });
  }
}

void SoundPanel::OnButtonClick(int index) {
  engine::Log::Info("OnClick " + std::to_string(index));
  // An index outside the list matches no button and so deselects them all.
  for (std::size_t i = 0; i < _soundButtons.size(); ++i) {
    const engine::Ref<SoundButton>& button = _soundButtons[i];
    if (!button) continue;  // removed by the scene: nothing left to show a selection on
    if (static_cast<int>(i) == index) button->OnSelected();
    else button->OnDeSelected();
  }
}
