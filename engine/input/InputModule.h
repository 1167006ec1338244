#pragma once
// InputModule: the input state of one engine. Injections (InputInjector) queue events here;
// the input phase of each frame applies them to make the frame's snapshot, which Input reads.
// Runs first among the modules' input hooks, so the UI's pointer dispatch sees this frame's
// touches.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputModule : public Module {
 public:
  int Order() const override { return -1000; }
  void Input() override;

  // -------------------------------------------------------------------------------------------
  // [SECTION] Queued by InputInjector
  enum class TouchEvent { Begin, Move, End, Cancel };
  void QueueTouch(TouchEvent kind, int fingerId, Vector2 position, bool hasPosition);
  void QueueKey(KeyCode key, bool down);
  void QueueButton(const std::string& name, bool down);
  void QueueMouseMove(Vector2 position);
  void QueueAxis(const std::string& name, float value);

  // -------------------------------------------------------------------------------------------
  // [SECTION] The snapshot
  const std::vector<Touch>& touches() const { return _touches; }
  bool Key(KeyCode key) const { return _keys[Index(key)].held; }
  bool KeyDown(KeyCode key) const { return _keys[Index(key)].down; }
  bool KeyUp(KeyCode key) const { return _keys[Index(key)].up; }
  Vector2 mousePosition() const { return _mouse; }
  float Axis(const std::string& name) const;
  bool Button(const std::string& name) const;
  bool ButtonDown(const std::string& name) const;
  bool ButtonUp(const std::string& name) const;

 private:
  struct Edge {
    bool held = false;
    bool down = false;
    bool up = false;
    void Apply(bool press);
  };
  struct PendingTouch {
    TouchEvent kind;
    int fingerId;
    Vector2 position;
    bool hasPosition;
  };
  struct PendingButton {
    std::string name;
    bool down;
  };
  static constexpr int kKeyCount = static_cast<int>(KeyCode::Mouse2) + 1;
  static int Index(KeyCode key) { return static_cast<int>(key); }
  // Moves the touches on by one frame: drops ended ones, applies the queued touch events.
  void AdvanceTouches();
  bool IsKnownButton(const std::string& name) const;

  std::vector<std::pair<KeyCode, bool>> _pendingKeys;
  std::vector<PendingButton> _pendingButtons;
  std::vector<PendingTouch> _pendingTouches;
  Vector2 _pendingMouse;
  std::map<std::string, float> _pendingAxes;

  std::array<Edge, kKeyCount> _keys{};
  std::map<std::string, Edge> _buttons;  // injected presses of named buttons
  std::map<std::string, float> _axes;    // injected parts of axes
  Vector2 _mouse;
  std::vector<Touch> _touches;
};

}  // namespace engine
