/*
 * Stores parameters in two parallel vectors: the declaration at index k in _parameters and its
 * current value at index k in _values. Setters and getters go through Find, which turns a name and
 * kind into that index or logs a warning and gives -1. Names are searched linearly on every
 * access.
 */
#include "engine/animation/Animator.h"

#include "engine/core/Log.h"

namespace engine {

void Animator::AddParameter(const AnimatorParameter& parameter) {
  Value v;
  v.f = parameter.defaultFloat;
  v.i = parameter.defaultInt;
  // A trigger starts unset, whatever defaultBool says.
  v.b = parameter.type == AnimatorParameterType::Trigger ? false : parameter.defaultBool;
  for (size_t k = 0; k < _parameters.size(); ++k) {
    if (_parameters[k].name == parameter.name) {
      // Replacing in place keeps both vectors aligned and the indices of other parameters
      // unchanged. The current value is lost: a float set to 5 and declared again with default 1
      // reads 1.
      _parameters[k] = parameter;
      _values[k] = v;
      return;
    }
  }
  _parameters.push_back(parameter);
  _values.push_back(v);
}

int Animator::Find(const std::string& name, AnimatorParameterType type) const {
  for (size_t k = 0; k < _parameters.size(); ++k)
    if (_parameters[k].name == name && _parameters[k].type == type) return static_cast<int>(k);
  Log::Warning("Parameter '" + name + "' does not exist.");
  return -1;
}

void Animator::SetFloat(const std::string& name, float value) {
  // An index of -1 must not reach the size_t cast, where it would become a huge subscript.
  if (int k = Find(name, AnimatorParameterType::Float); k >= 0) _values[static_cast<size_t>(k)].f = value;
}

float Animator::GetFloat(const std::string& name) const {
  const int k = Find(name, AnimatorParameterType::Float);
  return k >= 0 ? _values[static_cast<size_t>(k)].f : 0.0f;
}

void Animator::SetInteger(const std::string& name, int value) {
  if (int k = Find(name, AnimatorParameterType::Int); k >= 0) _values[static_cast<size_t>(k)].i = value;
}

int Animator::GetInteger(const std::string& name) const {
  const int k = Find(name, AnimatorParameterType::Int);
  return k >= 0 ? _values[static_cast<size_t>(k)].i : 0;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (int k = Find(name, AnimatorParameterType::Bool); k >= 0) _values[static_cast<size_t>(k)].b = value;
}

bool Animator::GetBool(const std::string& name) const {
  const int k = Find(name, AnimatorParameterType::Bool);
  return k >= 0 && _values[static_cast<size_t>(k)].b;
}

void Animator::SetTrigger(const std::string& name) {
  // Triggers share the b field with bools; the kind check in Find keeps SetBool from changing a
  // trigger.
  if (int k = Find(name, AnimatorParameterType::Trigger); k >= 0) _values[static_cast<size_t>(k)].b = true;
}

void Animator::ResetTrigger(const std::string& name) {
  if (int k = Find(name, AnimatorParameterType::Trigger); k >= 0) _values[static_cast<size_t>(k)].b = false;
}

bool Animator::GetTrigger(const std::string& name) const {
  const int k = Find(name, AnimatorParameterType::Trigger);
  // Reading does not consume the trigger, so repeated calls give true until it is reset.
  return k >= 0 && _values[static_cast<size_t>(k)].b;
}

}  // namespace engine
