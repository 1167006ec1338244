/*
 * Flips the active flag of the object it sits on.
 */
#include "Common/VisbleToggle.h"

#include "engine/core/GameObject.h"

void VisbleToggle::Toggle() { gameObject()->SetActive(!gameObject()->activeSelf()); }
