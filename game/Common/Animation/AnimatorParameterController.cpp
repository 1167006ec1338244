/*
 * Keeps a map of the animator's bools next to the animator and changes the two together. Start
 * fills the map, and the bool setters then go through StoredBool, which returns null for a missing
 * animator or a name not in the map, so they leave both sides untouched. Triggers bypass the map,
 * as they have no value to keep.
 */
#include "Common/Animation/AnimatorParameterController.h"

#include "engine/core/Log.h"

namespace Common::Animation {

namespace {
constexpr const char* kNoAnimator = "Animator reference not set!";
}

void AnimatorParameterController::Start() {
  if (!animator) {
    engine::Log::Warning(kNoAnimator);
    return;
  }
  // insert_or_assign puts a name that is already in the map back to false.
  for (const engine::AnimatorParameter& p : animator->parameters())
    if (p.type == engine::AnimatorParameterType::Bool) boolValues.insert_or_assign(p.name, false);
}

bool* AnimatorParameterController::StoredBool(const std::string& parameterName) {
  if (!animator) {
    engine::Log::Warning(kNoAnimator);
    return nullptr;
  }
  auto it = boolValues.find(parameterName);
  if (it == boolValues.end()) {
    engine::Log::Warning("Unknown parameter name: " + parameterName);
    return nullptr;
  }
  return &it->second;
}

void AnimatorParameterController::Apply(const std::string& parameterName, bool value) {
  bool* stored = StoredBool(parameterName);
  if (!stored) return;
  *stored = value;
  animator->SetBool(parameterName, value);
}

void AnimatorParameterController::EnableAnimatorBool(const std::string& parameterName) { Apply(parameterName, true); }

void AnimatorParameterController::DisableAnimatorBool(const std::string& parameterName) {
  Apply(parameterName, false);
}

// Flips the stored value, not the animator's. A bool that is true by default in the animator is
// stored as false, so its first toggle sets true again and changes nothing.
void AnimatorParameterController::ToggleAnimatorBool(const std::string& parameterName) {
  bool* stored = StoredBool(parameterName);
  if (!stored) return;
  *stored = !*stored;
  animator->SetBool(parameterName, *stored);
}

void AnimatorParameterController::SetAnimatorTrigger(const std::string& triggerName) {
  if (!animator) {
    engine::Log::Warning(kNoAnimator);
    return;
  }
  animator->SetTrigger(triggerName);
}

}  // namespace Common::Animation
