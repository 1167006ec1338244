/*
 * Rewrites the image's current colour with a new alpha, so selecting never alters its tint.
 */
#include "UI/SoundButton.h"

#include "engine/core/GameObject.h"

void SoundButton::OnSelected() { SetAlpha(kSelectedAlpha); }

void SoundButton::OnDeSelected() { SetAlpha(kDeselectedAlpha); }

void SoundButton::SetAlpha(float alpha) {
  engine::Color c = ColorImage->color();
  c.a = alpha;
  ColorImage->SetColor(c);
}
