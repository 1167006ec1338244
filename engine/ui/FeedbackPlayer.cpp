/*
 * Counts a play before raising its event, so a listener that reads playCount already sees the
 * current one included.
 */
#include "engine/ui/FeedbackPlayer.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"

namespace engine {

void FeedbackPlayer::PlayFeedbacks() {
  if (!isActiveAndEnabled()) return;
  ++_plays;
  onPlay.InvokeGuarded([this] { return "Feedbacks of " + Describe(); }, feedbacksIntensity);
}

}  // namespace engine
