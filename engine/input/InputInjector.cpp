/*
 * Turns each injection into an event queued on the current engine's InputModule, so what Input
 * reads stays the same until the module's next input phase. Mouse buttons go into the key queue
 * and therefore keep their order relative to keyboard events.
 */
#include "engine/input/InputInjector.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/input/InputModule.h"

namespace engine {
namespace {

InputModule& M() { return Engine::Instance().GetModule<InputModule>(); }
using Ev = InputModule::TouchEvent;

// A button outside 0 to 2 throws before anything is queued.
KeyCode MouseKey(int button) {
  if (button < 0 || button > 2) throw ArgumentOutOfRangeError("InputInjector: no mouse button " + std::to_string(button));
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

}  // namespace

void InputInjector::TouchBegin(int fingerId, Vector2 position) { M().QueueTouch(Ev::Begin, fingerId, position, true); }
void InputInjector::TouchMove(int fingerId, Vector2 position) { M().QueueTouch(Ev::Move, fingerId, position, true); }
// With hasPosition false the module ends the touch where it last was and ignores the empty
// position.
void InputInjector::TouchEnd(int fingerId) { M().QueueTouch(Ev::End, fingerId, {}, false); }
void InputInjector::TouchEnd(int fingerId, Vector2 position) { M().QueueTouch(Ev::End, fingerId, position, true); }
void InputInjector::TouchCancel(int fingerId) { M().QueueTouch(Ev::Cancel, fingerId, {}, false); }
void InputInjector::Tap(int fingerId, Vector2 position) {
  // Both events are queued at once; the module takes the begin and holds this finger's end back
  // for the following snapshot.
  TouchBegin(fingerId, position);
  TouchEnd(fingerId);
}

void InputInjector::KeyDown(KeyCode key) { M().QueueKey(key, true); }
void InputInjector::KeyUp(KeyCode key) { M().QueueKey(key, false); }

void InputInjector::MouseMove(Vector2 position) { M().QueueMouseMove(position); }
void InputInjector::MouseDown(int button) { M().QueueKey(MouseKey(button), true); }
void InputInjector::MouseUp(int button) { M().QueueKey(MouseKey(button), false); }

void InputInjector::ButtonDown(const std::string& name) { M().QueueButton(name, true); }
void InputInjector::ButtonUp(const std::string& name) { M().QueueButton(name, false); }
void InputInjector::SetAxis(const std::string& name, float value) { M().QueueAxis(name, value); }

}  // namespace engine
