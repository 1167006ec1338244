#pragma once
// InputInjector: how the front end and tests feed input to the active engine. Every call is
// queued and taken into the next input snapshot (see Input.h); calls keep their order.
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputInjector {
 public:
  // Touches, by finger id, at screen pixels.
  static void TouchBegin(int fingerId, Vector2 position);
  static void TouchMove(int fingerId, Vector2 position);
  static void TouchEnd(int fingerId);
  static void TouchEnd(int fingerId, Vector2 position);
  static void TouchCancel(int fingerId);
  // Begin then end: Began in the next frame, Ended in the one after.
  static void Tap(int fingerId, Vector2 position);

  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);

  static void MouseMove(Vector2 position);
  // 0 left, 1 right, 2 middle (also seen as the keys Mouse0 .. Mouse2).
  static void MouseDown(int button);
  static void MouseUp(int button);

  // A named button's own press and release (as a stick or an on-screen control would give).
  static void ButtonDown(const std::string& name);
  static void ButtonUp(const std::string& name);
  // The injected part of an axis, kept until set again.
  static void SetAxis(const std::string& name, float value);
};

}  // namespace engine
