#pragma once
// ScreenLogger: the on-screen toast log, a scene singleton (ScreenLogger::Instance()). LogText
// shows the text as a floating text at the logger's anchor under its canvas, through its
// spawner, and writes it to the engine log at info level.
//
// The four references are set by the scene. When any is missing (as on a logger that Instance()
// created), LogText skips the toast, warns once, and still writes the log line.
#include <string>

#include "Common/GenericSingletonClass.h"
#include "Common/Utils/TextSpawnerUtil.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/FloatingTextTemplate.h"
#include "engine/ui/RectTransform.h"

class ScreenLogger : public GenericSingletonClass<ScreenLogger> {
 public:
  // The template every toast is spawned from.
  engine::Ref<engine::FloatingTextTemplate> textPrefab;
  // The anchor: its anchored position is where toasts appear.
  engine::Ref<engine::RectTransform> textSpawnTransform;
  // The parent under which toasts are placed.
  engine::Ref<engine::RectTransform> canvas;
  // The spawner used for toasts (it may be shared with other users).
  engine::Ref<TextSpawnerUtil> textSpawner;

  // A toast in the template's colour.
  void LogText(const std::string& text);
  // A toast recoloured to textColor when useColor is set.
  void LogText(const std::string& text, bool useColor, engine::Color textColor);

 private:
  bool _warnedMissingFields = false;
};
