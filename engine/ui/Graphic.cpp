/*
 * Looks up a graphic's rectangle and canvas on each call and stores neither, so re-parenting needs
 * no update here.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(transform()); }

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

bool Graphic::IsDrawn() const { return isActiveAndEnabled() && canvas() != nullptr; }

}  // namespace engine
