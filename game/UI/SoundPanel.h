#pragma once
// SoundPanel: a grid of selectable buttons, one per clip of Sounds (the clips are not played).
//
// Before the first frame Init(Sounds.size()) makes the buttons: each an instance of
// SoundButtonPrefab under Grid, identified by the number of buttons made before it, its click
// calling OnButtonClick with that identifier. OnButtonClick logs "OnClick <index>", selects the
// button at that index and deselects every other one. The panel keeps no selection of its own:
// it exists only as the buttons' opacity, and until the first click each button keeps the
// template's.
#include <vector>

#include "UI/SoundButton.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class SoundPanel : public engine::Component {
 public:
  std::vector<engine::Ref<engine::AudioClip>> Sounds;
  engine::Ref<engine::Prefab> SoundButtonPrefab;  // carries a SoundButton
  engine::Ref<engine::Transform> Grid;

  void Init(int SoundNum);
  void OnButtonClick(int index);

  // The buttons made so far, in creation order.
  const std::vector<engine::Ref<SoundButton>>& SoundButtons() const { return _soundButtons; }

  void Start() override;

 private:
  std::vector<engine::Ref<SoundButton>> _soundButtons;
};
