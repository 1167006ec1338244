/*
 * Forwards a component's requests to the engine with the component as owner, so stopping or
 * cancelling reaches this component's own routines and timed calls. Those calls throw when no
 * engine exists, while SetEnabled still records its flag.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

void Component::SetEnabled(bool value) {
  if (_enabled == value) return;
  _enabled = value;
  // The flag is stored first because Activate reads it.
  if (Engine* e = Engine::TryInstance()) e->SetComponentEnabled(this, value);
}

RoutineHandle Component::StartRoutine(Routine routine) { return Engine::Instance().StartRoutine(this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { Engine::Instance().StopRoutine(this, handle); }
void Component::StopAllRoutines() { Engine::Instance().StopAllRoutines(this); }

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
  // A rate of -1 makes the call run once, as RunTimedCalls repeats only rates above 0.
  Engine::Instance().AddTimedCall(this, name, delay, -1, std::move(fn));
}
void Component::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
  Engine::Instance().AddTimedCall(this, name, delay, rate, std::move(fn));
}
void Component::CancelInvoke(const std::string& name) { Engine::Instance().CancelTimedCalls(this, &name); }
// A null name matches whatever calls this component has.
void Component::CancelInvoke() { Engine::Instance().CancelTimedCalls(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return Engine::Instance().HasTimedCall(this, &name); }
bool Component::IsInvoking() const { return Engine::Instance().HasTimedCall(this, nullptr); }

std::string Component::Describe() const {
  return DemangledName(typeid(*this)) + " on '" + (_gameObject ? _gameObject->name() : std::string("?")) + "'";
}

}  // namespace engine
