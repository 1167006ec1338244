#pragma once
// ResourceCountPanel: the coin counter: a number and an optional add button that raises a
// channel while the panel is enabled.
#include "Common/Utils/EventChannels/ScriptableObjects/VoidEventChannelSO.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

class ResourceCountPanel : public engine::Component {
 public:
  engine::Ref<engine::Label> countText;
  engine::Ref<engine::Button> AddCountButton;                    // optional
  engine::Ref<VoidEventChannelSO> OnResourceAddCountBtnPressed;  // optional

  // Shows count in plain decimal.
  void UpdateCount(int count);

  void OnEnable() override;
  void OnDisable() override;
};
