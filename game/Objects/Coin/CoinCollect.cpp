/*
 * Hands the entering collider's object to the event's listeners, without filtering by kind.
 */
#include "Objects/Coin/CoinCollect.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Objects::Coin {

void CoinCollect::OnTriggerEnter(engine::Collider& other) { OnTriggerEnterEvent.Invoke(other.gameObject()); }

}  // namespace Objects::Coin
