#pragma once
// CoinMovableToUI: a coin's flight to the coin counter and its credit there.
//
// At the start of the flight the coin faces the main camera (world up kept up), turns about its
// own up axis by an angle drawn in [10, 160] degrees and stops being simulated (kinematic).
// "Faces" means its face: faceTurn takes the axis its face looks along onto its forward axis
// (identity for a coin model that faces forward; a quarter turn about x for a disc lying flat
// along its up axis, as the game's coin does), so the player sees the coin's face fly. The
// counter and camera come from the UI root. On arrival the coin's value is raised on
// coinChangeEvent (when set), moveCompleteSound plays once on the coin's audio source, and once
// it has ended the coin goes back to the pool and "move completed" is logged. A coin without an
// audio source is credited, given back at once and logged, with no sound and no wait. reset
// clears the collected mark and simulates the body again.
#include "Common/Utils/EventChannels/ScriptableObjects/IntEventChannelSO.h"
#include "Objects/MovableToUI.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"

namespace engine {
class Rigidbody;
}

namespace Objects::Coin {

class Coin;

class CoinMovableToUI : public MovableToUI {
 public:
  static constexpr float kMinTurn = 10.0f;
  static constexpr float kMaxTurn = 160.0f;

  engine::Ref<IntEventChannelSO> coinChangeEvent;
  engine::Ref<engine::AudioClip> moveCompleteSound;
  engine::Quaternion faceTurn = engine::Quaternion::Identity();

  void reset() override;
  void OnStartMove() override;
  void OnMoveComplete() override;

  void Awake() override;

 protected:
  engine::Camera* SetupUICamera() override;
  engine::RectTransform* SetupMoveTarget() override;

 private:
  engine::Routine Arrive();

  engine::Ref<Coin> _coin;
  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace Objects::Coin
