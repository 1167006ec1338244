#pragma once
// Component: behaviour attached to a game object, driven by the engine's lifecycle.
//
// Lifecycle (see Engine.h for the frame phases):
//  - Awake once, when the component first lives on an active object: inside AddComponent for an
//    active object (or at the end of an ActivationBatch), at first activation otherwise; it runs
//    whether or not the component is enabled.
//  - OnEnable after Awake when enabled, and at each re-enable (component enabled, or object
//    activated). OnDisable when it stops being active and enabled, and before destruction.
//  - Start once, before the first Update, in the Start phase of the first frame in which the
//    component is active and enabled; a component added during a frame starts in the next one.
//  - Update / FixedUpdate / LateUpdate while active and enabled and started.
//  - OnDestroy when the object is removed at the end of the frame, if Awake ran.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
struct Collision;
class Collider;

namespace internal {
class Lifecycle;
class Scheduler;
class SceneLoader;
struct RoutineRecord;
struct TimedCall;
}  // namespace internal

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;
  // Components (of every type) live in the engine's object heap: blocks of one size side by side
  // in creation order, so the passes and a teardown walk them in memory order.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;

  GameObject* gameObject() const { return _gameObject; }
  Transform* transform() const;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool value);
  // Enabled, not marked for destruction, and its object active in the hierarchy. The object's
  // activeInHierarchy is copied into the component under the hierarchy stamp, so the frame
  // passes read the object only after an activation change. Defined in GameObject.h.
  inline bool isActiveAndEnabled() const;
  bool IsMarkedForDestroy() const { return _destroyMarked; }
  bool HasStarted() const { return _started; }
  bool HasAwoken() const { return _awoken; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Lifecycle callbacks. The base versions of the three frame passes do nothing and note that
  // the component has no such pass of its own, so the engine stops calling it: an override
  // never calls its base version.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { _noUpdate = true; }
  virtual void FixedUpdate() { _noFixedUpdate = true; }
  virtual void LateUpdate() { _noLateUpdate = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  // The application was put aside (paused true: minimised, focus lost, sent to the background)
  // or came back (false). Raised by Engine::SetApplicationPaused.
  virtual void OnApplicationPause(bool /*paused*/) {}
  // Editor selection drawing; called by tools and tests, never by the frame loop.
  virtual void OnDrawGizmosSelected() {}

  // Frame-stepped routines owned by this component. The routine runs at once up to its first
  // wait. Routines stop when stopped by handle, by StopAllRoutines, when the object is
  // deactivated and when it is destroyed; a stopped routine runs no more code.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Timed calls by name: fn runs once, in the timed-call phase of the first frame at which
  // `delay` seconds (scaled time) have passed. The name is what CancelInvoke and IsInvoking use.
  void Invoke(const std::string& name, float delay, std::function<void()> fn);
  // Like Invoke, then again every `rate` seconds until cancelled.
  void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

  // Short text naming the component and its object, for log lines.
  std::string Describe() const;

 protected:
  // Set by components whose lifecycle callbacks the engine never calls (Transform): they never
  // wake, enable or start, and take no part in the frame passes.
  bool _noLifecycle = false;

 private:
  friend class GameObject;
  friend class internal::Lifecycle;
  friend class internal::Scheduler;
  friend class internal::SceneLoader;
  // Laid out so that what the frame passes read (the switches, the object, the activity cache)
  // shares one cache line after the object header, and the class is no larger than it must be.
  bool _enabled = true;  // the component's own switch (SetEnabled)
  bool _awoken = false;
  bool _started = false;
  bool _hasRunOnEnable = false;  // OnEnable ran and OnDisable has not run since
  bool _destroyMarked = false;
  bool _pending = false;  // created inside an ActivationBatch that has not ended
  bool _removed = false;  // cleaned up by the engine, about to be freed
  bool _persistent = false;  // its object is in the persistent scene (read by the unload's walks)
  // The frame passes the component does not override (found on their first call).
  bool _noUpdate = false;
  bool _noFixedUpdate = false;
  bool _noLateUpdate = false;
  // The object's activeInHierarchy at hierarchy stamp _activeStamp (see isActiveAndEnabled).
  mutable bool _activeInHierarchy = false;
  std::uint32_t _disableStamp = 0;  // the last OnDisable round of an unload or quit that visited it
  GameObject* _gameObject = nullptr;
  mutable std::uint64_t _activeStamp = 0;
  std::uint32_t _slot = 0;          // index in the engine's component list
  std::uint32_t _passSlot[3] = {};  // index in each frame pass's list (see Lifecycle::RunPass)
  // The routines and live timed calls it owns, linked through their records (Scheduler.h); the
  // heads a teardown reads first, beside the fields above.
  internal::RoutineRecord* _firstRoutine = nullptr;
  internal::TimedCall* _firstTimedCall = nullptr;
  // Reads the object's activeInHierarchy into the cache (out of line: the frame passes inline
  // only the check of the stamp).
  bool RefreshActiveInHierarchy() const;
};

}  // namespace engine
