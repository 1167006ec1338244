#pragma once
// Module: the base of an engine subsystem, driven by Engine::Step's phases.

namespace engine {

class Component;

// An engine subsystem (physics, input, tweens, animation, rendering). Made on first use by
// Engine::GetModule<M>() and kept until the engine is destroyed. Within a phase modules run in
// ascending Order().
class Module {
 public:
  virtual ~Module() = default;
  virtual int Order() const { return 0; }
  virtual void FixedStep() {}
  virtual void AfterFixedStep() {}
  virtual void Input() {}
  virtual void Animate() {}
  virtual void Render() {}
  // A component is about to be deleted (after its OnDestroy). Transforms, which have no
  // lifecycle, are not reported.
  virtual void OnComponentRemoved(Component&) {}
};

}  // namespace engine
