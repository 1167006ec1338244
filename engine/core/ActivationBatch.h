#pragma once
// ActivationBatch: how scene builders and templates set fields before Awake.

namespace engine {

// Defers Awake/OnEnable of components created while it lives to its end, so builders can set
// fields first (as a scene file would). Nested batches flush when the outermost ends.
class ActivationBatch {
 public:
  ActivationBatch();
  ~ActivationBatch();
  ActivationBatch(const ActivationBatch&) = delete;
  ActivationBatch& operator=(const ActivationBatch&) = delete;
};

}  // namespace engine
