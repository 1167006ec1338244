/*
 * Turns one call into a toast and a log line. The short overload hands on to the long one, which
 * tries the toast first and then writes the log line whether or not a toast appeared.
 */
#include "Common/Utils/ScreenLogger.h"

#include "engine/core/Log.h"

void ScreenLogger::LogText(const std::string& text) { LogText(text, false, engine::Color()); }

void ScreenLogger::LogText(const std::string& text, bool useColor, engine::Color textColor) {
  if (textSpawner && textSpawnTransform && canvas && textPrefab) {
    // The spawner may be shared: point it at this logger's place right before spawning.
    textSpawner->TextSpawnTransform = textSpawnTransform;
    textSpawner->RectParent = canvas;
    engine::FloatingText* toast = textSpawner->Spawn(text, "", textPrefab);
    // Spawn can return null, so the colour is set only on a text that exists.
    if (toast && useColor) toast->SetColor(textColor);
  } else if (!_warnedMissingFields) {
    _warnedMissingFields = true;
    engine::Log::Warning("ScreenLogger: toasts are skipped, the scene did not set its spawner, anchor, canvas and "
                         "template");
  }
  engine::Log::Info(text);
}
