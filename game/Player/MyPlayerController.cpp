/*
 * Turns each raise of the knock channel into one floating phrase, listening only between OnEnable
 * and OnDisable.
 */
#include "Player/MyPlayerController.h"

#include "engine/core/Log.h"

namespace Player {

void MyPlayerController::OnEnable() {
  if (OnKnockedGroundEvent) OnKnockedGroundEvent->OnEventRaised.Add<&MyPlayerController::OnKnockedGround>(this);
}

void MyPlayerController::OnDisable() {
  if (OnKnockedGroundEvent) OnKnockedGroundEvent->OnEventRaised.Remove<&MyPlayerController::OnKnockedGround>(this);
}

void MyPlayerController::OnKnockedGround() {
  if (!inventory || !textSpawner || !textPrefab || !textSpawnPos || !textSpawnParentRect) return;
  const std::string phrase = inventory->GetPhrase();
  engine::Log::Info("Knock phrase: " + phrase);
  // The spawner takes its place and parent from its own fields, not from Spawn, so both are set
  // again before each phrase.
  textSpawner->TextSpawnTransform = textSpawnPos;
  textSpawner->RectParent = textSpawnParentRect;
  textSpawner->Spawn(phrase, "", textPrefab);
}

}  // namespace Player
