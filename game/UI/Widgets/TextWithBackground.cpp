/*
 * Passes new text to a label that Awake looks up only when none was set.
 */
#include "UI/Widgets/TextWithBackground.h"

#include "engine/core/GameObject.h"

void TextWithBackground::Awake() {
  if (!text) text = engine::Ref<engine::Label>(gameObject()->GetComponentInChildren<engine::Label>(false));
}

void TextWithBackground::SetText(std::string newContent) { text->SetText(std::move(newContent)); }
