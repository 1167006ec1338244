#pragma once
// Animator: named parameters (floats, ints, bools and triggers) that scene behaviours set and
// read. The parameters are declared by the scene (AddParameter), each with its default; the
// values start at the defaults. Setting or reading a name that is not declared with that kind
// logs the warning "Parameter '<name>' does not exist." and changes nothing (a read gives 0 or
// false). A trigger stays set until ResetTrigger.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

class Animator : public Component {
 public:
  // Declares a parameter (a second one with the same name replaces the first).
  void AddParameter(const AnimatorParameter& parameter);
  const std::vector<AnimatorParameter>& parameters() const { return _parameters; }
  int parameterCount() const { return static_cast<int>(_parameters.size()); }

  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  // True while the trigger is set.
  bool GetTrigger(const std::string& name) const;

 private:
  struct Value {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  int Find(const std::string& name, AnimatorParameterType type) const;

  std::vector<AnimatorParameter> _parameters;
  std::vector<Value> _values;
};

}  // namespace engine
