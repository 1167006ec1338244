/*
 * Looks up the running lifecycle afresh at each end of the scope, keeping no reference.
 */
#include "engine/core/ActivationBatch.h"

#include "engine/core/internal/EngineAccess.h"

namespace engine {

ActivationBatch::ActivationBatch() { internal::RunningLifecycle().BeginActivationBatch(); }
ActivationBatch::~ActivationBatch() { internal::RunningLifecycle().EndActivationBatch(); }

}  // namespace engine
