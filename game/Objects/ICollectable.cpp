/*
 * Keeps the mark that makes collecting an object a one-time act until it is reset.
 */
#include "Objects/ICollectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Objects {

void ICollectable::OnCollect() {
  if (_hasCollected) return;
  _hasCollected = true;
  engine::Log::Info("Collectd " + gameObject()->name());
}

void ICollectable::reset() { _hasCollected = false; }

}  // namespace Objects
