#include "engine/ui/FeedbackPlayer.h"

#include "engine/core/Errors.h"

namespace engine {

void FeedbackPlayer::PlayFeedbacks() {
  if (!isActiveAndEnabled()) return;
  ++_plays;
  CatchAndLog("Feedbacks of " + Describe(), [this] { onPlay.Invoke(feedbacksIntensity); });
}

}  // namespace engine
