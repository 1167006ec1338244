/*
 * Answers each click with a scale punch from the rest scale saved in Awake, then the knock event.
 */
#include "UI/KnockButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

void KnockButton::Awake() {
  button = engine::Ref<engine::Button>(gameObject()->GetComponent<engine::Button>());
  button->onClick.AddListener<&KnockButton::OnKnockButtonClick>(this);
  localScale = transform()->localScale();
}

void KnockButton::OnKnockButtonClick() {
  // A punch cut short leaves the scale off its rest value, hence the reset before the next.
  engine::Tween::KillAll(transform());
  transform()->SetLocalScale(localScale);
  engine::Tween::PunchScale(transform(), {0.1f, 0.1f, 0.1f}, 0.1f, 1, 1.0f);
  if (KnockButtonPressedEvent) KnockButtonPressedEvent->RaiseEvent();
}
