/*
 * Start replaces each marker with a resting coin, using the inherited Spawn and BodyOf.
 */
#include "Objects/Coin/CoinSpawnerWithPreInit.h"

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

namespace Objects::Coin {

void CoinSpawnerWithPreInit::Start() {
  if (!InitialCoinCounts) return;
  engine::Transform* markers = InitialCoinCounts->transform();
  for (int i = 0; i < markers->childCount(); ++i) {
    engine::Transform* marker = markers->GetChild(i);
    // A deactivated marker remains a child, so the indices of the markers still to come do not
    // shift.
    marker->gameObject()->SetActive(false);
    engine::GameObject* coin = Spawn();
    coin->transform()->SetPositionAndRotation(marker->position(), marker->rotation());
    engine::Rigidbody& body = BodyOf(*coin);
    // Zeroed last, after spawning and placing.
    body.SetVelocity(engine::Vector3::Zero());
    body.SetAngularVelocity(engine::Vector3::Zero());
  }
}

}  // namespace Objects::Coin
