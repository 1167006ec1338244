#pragma once
// VisbleToggle: shows or hides its own object (bound to a button in the scene).
#include "engine/core/Component.h"

class VisbleToggle : public engine::Component {
 public:
  // Sets the object's own active state to the opposite of its own (its parents' do not count).
  void Toggle();
};
