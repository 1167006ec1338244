/*
 * Answers the static input queries by forwarding them to the current engine's InputModule, so no
 * input state is held here. Touch indexes and mouse button numbers are checked here, while unknown
 * axis and button names are rejected by the module. Mouse buttons are looked up as keys, in the
 * same table as the keyboard.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/input/InputModule.h"

namespace engine {
namespace {

InputModule& M() { return Engine::Instance().GetModule<InputModule>(); }

// Relies on Mouse0, Mouse1 and Mouse2 being consecutive in KeyCode: button 2 gives Mouse0 + 2,
// which is Mouse2. The range check keeps the result inside the module's key array.
KeyCode MouseKey(int button) {
  if (button < 0 || button > 2) throw ArgumentOutOfRangeError("Input: no mouse button " + std::to_string(button));
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

}  // namespace

int Input::touchCount() { return static_cast<int>(M().touches().size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = M().touches();
  // The size is cast so that a negative index compares as signed.
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    throw ArgumentOutOfRangeError("Input: no touch at index " + std::to_string(index));
  }
  return touches[static_cast<size_t>(index)];
}

std::vector<Touch> Input::touches() { return M().touches(); }

float Input::GetAxis(const std::string& axisName) { return M().Axis(axisName); }
float Input::GetAxisRaw(const std::string& axisName) { return M().Axis(axisName); }
bool Input::GetButton(const std::string& buttonName) { return M().Button(buttonName); }
bool Input::GetButtonDown(const std::string& buttonName) { return M().ButtonDown(buttonName); }
bool Input::GetButtonUp(const std::string& buttonName) { return M().ButtonUp(buttonName); }

bool Input::GetKey(KeyCode key) { return M().Key(key); }
bool Input::GetKeyDown(KeyCode key) { return M().KeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return M().KeyUp(key); }

Vector3 Input::mousePosition() {
  const Vector2 p = M().mousePosition();
  return {p.x, p.y, 0.0f};
}

bool Input::GetMouseButton(int button) { return M().Key(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return M().KeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return M().KeyUp(MouseKey(button)); }

}  // namespace engine
