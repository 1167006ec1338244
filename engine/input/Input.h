#pragma once
// Input: the state of touches, keys, mouse, axes and buttons for the current frame.
//
// Everything read here is a snapshot taken in the input phase of each frame (see Engine.h)
// from what was injected before it (InputInjector: the front end, or tests), so a value is the
// same for the whole frame and an injection shows from the next frame on.
//
// Keys and mouse buttons: GetKey is true while held; GetKeyDown / GetKeyUp in the frame whose
// snapshot saw the press / release. A press and a release between two snapshots give both
// GetKeyDown and GetKeyUp in that frame (and the key not held).
//
// Axes (smoothing off, so GetAxis == GetAxisRaw, each in [-1, 1]):
//   "Horizontal": RightArrow or D +1, LeftArrow or A -1;  "Vertical": UpArrow or W +1,
//   DownArrow or S -1; plus the value injected for the axis, clamped.
// Buttons: "Fire1" is LeftControl or the left mouse button, or an injected "Fire1" press; a
// button is held while any of them is held, and goes down / up in a frame when any of them did.
// Reading an axis or button that is neither built in nor injected throws ArgumentOutOfRangeError.
//
// Touches: each finger shows Began in the snapshot after its touch started, then Moved or
// Stationary each frame, then Ended (or Canceled) once, after which it is gone. A touch that
// starts and ends between two snapshots still shows Began in one frame and Ended in the next.
// Touches are ordered by when they began. On desktop the front end injects the left mouse
// button as finger 0.
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine {

class Input {
 public:
  static int touchCount();
  // Throws ArgumentOutOfRangeError outside 0 .. touchCount() - 1.
  static Touch GetTouch(int index);
  static std::vector<Touch> touches();

  static float GetAxis(const std::string& axisName);
  static float GetAxisRaw(const std::string& axisName);
  static bool GetButton(const std::string& buttonName);
  static bool GetButtonDown(const std::string& buttonName);
  static bool GetButtonUp(const std::string& buttonName);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // Screen pixels from the bottom-left corner; z is 0.
  static Vector3 mousePosition();
  // 0 left, 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
};

}  // namespace engine
