/*
 * Turns a coin's flight to the UI into a payout. When the move starts, the coin faces the camera
 * with a random turn and leaves the physics simulation. When it completes, a routine raises the
 * coin's value, waits for the audio and despawns the coin; reset readies it for another flight.
 */
#include "Objects/Coin/CoinMovableToUI.h"

#include "Objects/Coin/Coin.h"
#include "Objects/GameUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/Pool.h"
#include "engine/render/Camera.h"

namespace Objects::Coin {

void CoinMovableToUI::Awake() {
  _coin = GetComponent<Coin>();
  _rigidbody = GetComponentInChildren<engine::Rigidbody>(true);
  _audioSource = GetComponent<engine::AudioSource>();
}

void CoinMovableToUI::reset() {
  _hasCollected = false;
  // Undoes the switch made in OnStartMove; a reused coin left kinematic would ignore gravity and
  // forces.
  _rigidbody->SetIsKinematic(false);
}

void CoinMovableToUI::OnStartMove() {
  MovableToUI::OnStartMove();
  engine::Transform* t = transform();
  if (engine::Camera* cam = engine::Camera::main())
    t->SetRotation(engine::Quaternion::LookRotation(cam->transform()->position() - t->position()));
  const float turn = engine::Random::Range(kMinTurn, kMaxTurn);
  // Multiplied on the right, so the turn is about the coin's own up axis, not the world's.
  t->SetRotation(t->rotation() * engine::Quaternion::AngleAxis(turn, engine::Vector3::Up()));
  _rigidbody->SetIsKinematic(true);
}

void CoinMovableToUI::OnMoveComplete() { StartRoutine(Arrive()); }

engine::Routine CoinMovableToUI::Arrive() {
  // Raised before the wait, so the sound never delays the payout.
  if (coinChangeEvent) coinChangeEvent->RaiseEvent(_coin->value);
  if (_audioSource) {
    if (moveCompleteSound) _audioSource->PlayOneShot(moveCompleteSound);
    engine::Ref<engine::AudioSource> source = _audioSource;
    // Also ends the wait when the source is destroyed.
    auto soundEnded = [source] { return !source || !source->isPlaying(); };
    co_await engine::Wait::Until(soundEnded);
  }
  engine::Pool::Despawn(gameObject());
  engine::Log::Info("move completed");
}

engine::Camera* CoinMovableToUI::SetupUICamera() { return GameUI::Camera(); }

engine::RectTransform* CoinMovableToUI::SetupMoveTarget() {
  const GameUI* gameUI = GameUI::Find();
  return gameUI ? gameUI->CoinCounter() : nullptr;
}

}  // namespace Objects::Coin
