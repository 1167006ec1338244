/*
 * Hands a component's requests to the engine's lifecycle and scheduler, passing the component
 * itself as the owner. Only the enabled switch is changed here. Routine and timed-call methods go
 * through the running scheduler, while SetEnabled also works with no engine.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/internal/EngineAccess.h"
#include "engine/core/internal/SlabHeap.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"

namespace engine {

Component::~Component() = default;

void* Component::operator new(std::size_t size) { return internal::AllocateObject(size); }
void Component::operator delete(void* block, std::size_t size) noexcept { internal::FreeObject(block, size); }

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

void Component::SetEnabled(bool value) {
  if (_enabled == value) return;
  // Written before the lifecycle is told, so code run from that call already reads the new value;
  // with no engine, only the switch changes.
  _enabled = value;
  if (Engine* e = Engine::TryInstance()) internal::EngineAccess::LifecycleOf(*e).SetComponentEnabled(this, value);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return internal::RunningScheduler().StartRoutine(this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) { internal::RunningScheduler().StopRoutine(this, handle); }
void Component::StopAllRoutines() { internal::RunningScheduler().StopAllRoutines(this); }

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
  // The rate of -1 stands for a call that does not repeat.
  internal::RunningScheduler().AddTimedCall(this, name, delay, -1, std::move(fn));
}
void Component::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
  internal::RunningScheduler().AddTimedCall(this, name, delay, rate, std::move(fn));
}
void Component::CancelInvoke(const std::string& name) { internal::RunningScheduler().CancelTimedCalls(this, &name); }
// A null name means every timed call of this component, whatever its name.
void Component::CancelInvoke() { internal::RunningScheduler().CancelTimedCalls(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const {
  return internal::RunningScheduler().HasTimedCall(this, &name);
}
bool Component::IsInvoking() const { return internal::RunningScheduler().HasTimedCall(this, nullptr); }

std::string Component::Describe() const {
  // typeid on the object gives its most derived class; without a game object the text ends in on
  // '?'.
  return DemangledName(typeid(*this)) + " on '" + (_gameObject ? _gameObject->name() : std::string("?")) + "'";
}

}  // namespace engine
