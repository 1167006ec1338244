#pragma once
// TextSpawnerUtil: spawns floating texts (a left and a right text) from a template, under a UI
// parent, at an anchor. One spawner may serve several users, so it keeps no place of its own
// that callers can rely on: each user writes TextSpawnTransform and RectParent right before
// each Spawn, and the spawner uses whatever was written last.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/FloatingText.h"
#include "engine/ui/FloatingTextTemplate.h"
#include "engine/ui/RectTransform.h"

class TextSpawnerUtil : public engine::Component {
 public:
  // Used when a caller passes no template.
  engine::Ref<engine::FloatingTextTemplate> TextPrefab;
  // The anchor of the next spawn: its anchored position at the time of the spawn.
  engine::Ref<engine::RectTransform> TextSpawnTransform;
  // The parent of the next spawn.
  engine::Ref<engine::RectTransform> RectParent;

  // Spawns a text from textPrefab (TextPrefab when that is not set), places it under RectParent
  // (local placement relative to it) at a copy of TextSpawnTransform's anchored position with
  // local scale 1, and sets its texts. Returns null, with a warning, when no template, anchor
  // or parent is set.
  engine::FloatingText* Spawn(const std::string& leftText, const std::string& rightText,
                              engine::Ref<engine::FloatingTextTemplate> textPrefab = nullptr);
};
