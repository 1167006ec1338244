/*
 * Ties the add button to its channel and prints the count.
 */
#include "UI/Widgets/ResourceCountPanel.h"

#include <string>

#include "engine/core/GameObject.h"

void ResourceCountPanel::OnEnable() {
  if (!AddCountButton) return;
  AddCountButton->onClick.AddListener(this, [this] {
    if (OnResourceAddCountBtnPressed) OnResourceAddCountBtnPressed->RaiseEvent();
  });
}

void ResourceCountPanel::OnDisable() {
  // Without this, each new enabling would add another listener and one click would raise the
  // channel several times.
  if (AddCountButton) AddCountButton->onClick.RemoveAllListeners();
}

void ResourceCountPanel::UpdateCount(int count) { countText->SetText(std::to_string(count)); }
