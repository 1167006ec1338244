/*
 * Collects injected key, button, mouse, axis and touch events in pending queues, then turns them
 * into one frame's snapshot when Input() runs. The Queue methods touch only the pending side, and
 * the const readers only the snapshot, so values hold still between two Input() calls. Keys and
 * named buttons share the Edge logic, while touches go through AdvanceTouches, which may hold
 * events back for the next snapshot. Axis and button readers combine injected state with built-in
 * keys at the time of the call.
 */
#include "engine/input/InputModule.h"

#include <algorithm>
#include <set>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

bool IsBuiltInAxis(const std::string& name) { return name == "Horizontal" || name == "Vertical"; }

}  // namespace

// Repeated presses while held, or releases while not held, change nothing. The down and up flags
// are only set here, so a press and release in one batch leave both true with held false.
void InputModule::Edge::Apply(bool press) {
  if (press && !held) {
    held = true;
    down = true;
  } else if (!press && held) {
    held = false;
    up = true;
  }
}

// Without hasPosition, a move or end leaves the touch where it was; a begin that creates a touch
// uses position regardless.
void InputModule::QueueTouch(TouchEvent kind, int fingerId, Vector2 position, bool hasPosition) {
  _pendingTouches.push_back({kind, fingerId, position, hasPosition});
}
void InputModule::QueueKey(KeyCode key, bool down) { _pendingKeys.emplace_back(key, down); }
void InputModule::QueueButton(const std::string& name, bool down) { _pendingButtons.push_back({name, down}); }
void InputModule::QueueMouseMove(Vector2 position) { _pendingMouse = position; }
void InputModule::QueueAxis(const std::string& name, float value) { _pendingAxes[name] = value; }

// Edge flags must be cleared before the queues are applied, or last frame's presses would show
// again.
void InputModule::Input() {
  for (Edge& k : _keys) k.down = k.up = false;
  for (auto& [name, b] : _buttons) b.down = b.up = false;
  for (const auto& [key, down] : _pendingKeys) _keys[Index(key)].Apply(down);
  _pendingKeys.clear();
  // Indexing creates the entry on first use, and entries are never erased, so a name stays known
  // after its release.
  for (const PendingButton& b : _pendingButtons) _buttons[b.name].Apply(b.down);
  _pendingButtons.clear();
  for (const auto& [name, value] : _pendingAxes) _axes[name] = value;
  _pendingAxes.clear();
  // The pending position is kept, so the mouse stays put when no move is queued.
  _mouse = _pendingMouse;
  AdvanceTouches();
}

void InputModule::AdvanceTouches() {
  // Touches that ended in the previous snapshot are gone now.
  _touches.erase(std::remove_if(_touches.begin(), _touches.end(),
                                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                 _touches.end());
  // Runs parallel to _touches by index; each touch added below must also push here.
  std::vector<Vector2> before;
  for (Touch& t : _touches) {
    before.push_back(t.position);
    t.phase = TouchPhase::Stationary;
  }
  // A finger whose touch began or ended in this snapshot takes its later events in the next one,
  // so that every phase is seen once.
  std::set<int> settled;
  std::vector<PendingTouch> later;
  for (const PendingTouch& e : _pendingTouches) {
    // With Begin, Move and End queued together, Begin is applied now and the other two wait,
    // giving Ended in the next snapshot.
    if (settled.count(e.fingerId)) {
      later.push_back(e);
      continue;
    }
    auto it = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
    if (e.kind == TouchEvent::Begin) {
      if (it == _touches.end()) {
        Touch t;
        t.fingerId = e.fingerId;
        t.position = e.position;
        t.phase = TouchPhase::Began;
        _touches.push_back(t);
        before.push_back(e.position);
        settled.insert(e.fingerId);
        continue;
      }
      // A second begin of a finger that is down moves it.
    }
    if (it == _touches.end()) continue;  // moves and ends of a finger that is not down
    if (e.hasPosition) it->position = e.position;
    if (e.kind == TouchEvent::End || e.kind == TouchEvent::Cancel) {
      it->phase = e.kind == TouchEvent::End ? TouchPhase::Ended : TouchPhase::Canceled;
      settled.insert(e.fingerId);
    }
  }
  _pendingTouches = std::move(later);
  const float dt = Time::unscaledDeltaTime();
  for (size_t i = 0; i < _touches.size(); ++i) {
    Touch& t = _touches[i];
    t.deltaPosition = t.phase == TouchPhase::Began ? Vector2::Zero() : t.position - before[i];
    t.deltaTime = dt;
    // Judged on net movement: a finger that moves away and back within one snapshot stays
    // Stationary.
    if (t.phase == TouchPhase::Stationary && t.deltaPosition != Vector2::Zero()) t.phase = TouchPhase::Moved;
  }
}

bool InputModule::IsKnownButton(const std::string& name) const {
  return name == "Fire1" || _buttons.count(name) > 0;
}

float InputModule::Axis(const std::string& name) const {
  const auto injected = _axes.find(name);
  if (!IsBuiltInAxis(name) && injected == _axes.end()) {
    throw ArgumentOutOfRangeError("Input axis " + name + " is not set up");
  }
  // Only the final sum is clamped: 0.5 injected with D held makes 1.5 and returns 1, while D and A
  // together cancel out to 0.5.
  float v = injected == _axes.end() ? 0.0f : injected->second;
  if (name == "Horizontal") {
    if (Key(KeyCode::RightArrow) || Key(KeyCode::D)) v += 1.0f;
    if (Key(KeyCode::LeftArrow) || Key(KeyCode::A)) v -= 1.0f;
  } else if (name == "Vertical") {
    if (Key(KeyCode::UpArrow) || Key(KeyCode::W)) v += 1.0f;
    if (Key(KeyCode::DownArrow) || Key(KeyCode::S)) v -= 1.0f;
  }
  return Mathf::Clamp(v, -1.0f, 1.0f);
}

bool InputModule::Button(const std::string& name) const {
  if (!IsKnownButton(name)) throw ArgumentOutOfRangeError("Input button " + name + " is not set up");
  const auto b = _buttons.find(name);
  const bool injected = b != _buttons.end() && b->second.held;
  if (name == "Fire1") return injected || Key(KeyCode::LeftControl) || Key(KeyCode::Mouse0);
  return injected;
}

// For Fire1 this can be true while another source already holds it, such as a click during
// LeftControl.
bool InputModule::ButtonDown(const std::string& name) const {
  if (!IsKnownButton(name)) throw ArgumentOutOfRangeError("Input button " + name + " is not set up");
  const auto b = _buttons.find(name);
  const bool injected = b != _buttons.end() && b->second.down;
  if (name == "Fire1") return injected || KeyDown(KeyCode::LeftControl) || KeyDown(KeyCode::Mouse0);
  return injected;
}

// Likewise, releasing one Fire1 source reports true even if Button still does.
bool InputModule::ButtonUp(const std::string& name) const {
  if (!IsKnownButton(name)) throw ArgumentOutOfRangeError("Input button " + name + " is not set up");
  const auto b = _buttons.find(name);
  const bool injected = b != _buttons.end() && b->second.up;
  if (name == "Fire1") return injected || KeyUp(KeyCode::LeftControl) || KeyUp(KeyCode::Mouse0);
  return injected;
}

}  // namespace engine
