#pragma once
// AnimatorParameterController: sets an animator's bools and triggers by name, for scene events.
// Before the first frame it records every bool parameter of the animator as false (the
// animator's own defaults are not read), and the bool setters only accept those names.
#include <map>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Common::Animation {

class AnimatorParameterController : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  // The value last set through this controller for each known bool.
  std::map<std::string, bool> boolValues;

  void EnableAnimatorBool(const std::string& parameterName);
  void DisableAnimatorBool(const std::string& parameterName);
  // Sets the bool to the opposite of its stored value.
  void ToggleAnimatorBool(const std::string& parameterName);
  // Sets the trigger without checking the name against the known parameters.
  void SetAnimatorTrigger(const std::string& triggerName);

  void Start() override;

 private:
  // The stored bool of a known name; null, after a warning, when the animator is missing or the
  // name unknown.
  bool* StoredBool(const std::string& parameterName);
  void Apply(const std::string& parameterName, bool value);
};

}  // namespace Common::Animation
