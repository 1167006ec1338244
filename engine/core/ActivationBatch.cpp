/*
 * Opens a batch on construction and closes it on destruction, also during exception unwinding.
 */
#include "engine/core/ActivationBatch.h"

#include "engine/core/Engine.h"

namespace engine {

ActivationBatch::ActivationBatch() { Engine::Instance().BeginActivationBatch(); }
ActivationBatch::~ActivationBatch() { Engine::Instance().EndActivationBatch(); }

}  // namespace engine
