#pragma once
// TextWithBackground: a text label on a background (the name card over the character). The
// label is found at creation when the scene left it unset: the first label on this object or,
// failing that, on its active descendants, depth first.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

class TextWithBackground : public engine::Component {
 public:
  engine::Ref<engine::Label> text;

  void SetText(std::string newContent);

  void Awake() override;
};
