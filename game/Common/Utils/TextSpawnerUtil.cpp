/*
 * Spawns a floating text, places it and then fills in both sides, after checking that every
 * reference it needs is set.
 */
#include "Common/Utils/TextSpawnerUtil.h"

#include "engine/core/Log.h"
#include "engine/math/Vector3.h"

engine::FloatingText* TextSpawnerUtil::Spawn(const std::string& leftText, const std::string& rightText,
                                             engine::Ref<engine::FloatingTextTemplate> textPrefab) {
  if (!textPrefab) textPrefab = TextPrefab;
  // Names the first unset reference in the order template, parent, anchor; null means that all
  // three are there.
  const char* missing = !textPrefab ? "template" : !RectParent ? "parent" : !TextSpawnTransform ? "anchor" : nullptr;
  if (missing) {
    engine::Log::Warning(std::string("TextSpawnerUtil: no floating text spawned, the ") + missing + " is not set");
    return nullptr;
  }
  engine::FloatingText* text = textPrefab->Spawn();
  engine::RectTransform* rect = text->rectTransform();
  // The parent comes first because the position and scale set next are relative to it.
  rect->SetParent(RectParent.Get(), false);
  rect->SetAnchoredPosition(TextSpawnTransform->anchoredPosition());
  rect->SetLocalScale(engine::Vector3::One());
  text->SetLeftText(leftText);
  text->SetRightText(rightText);
  return text;
}
