#pragma once
// CoinCollect: a trigger zone that reports the object of every collider entering it.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

namespace Objects::Coin {

class CoinCollect : public engine::Component {
 public:
  engine::SceneEvent<engine::GameObject*> OnTriggerEnterEvent;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Objects::Coin
