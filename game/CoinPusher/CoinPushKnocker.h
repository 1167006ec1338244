#pragma once
// CoinPushKnocker: the coin pusher's launcher. Every frame it runs the input's smoothing step,
// slides the carriage (moveTransform) along its right axis by the stick's x (the y does
// nothing), keeps its local x within [minXLimit, maxXLimit], and turns the shooter at most
// rotationSpeed degrees a second towards the carriage's forward axis turned about its up axis
// by the aim angle: lookDirectionAngleMin at minXLimit to lookDirectionAngleMax at maxXLimit.
//
// Charging: a press (the input's pressed notification) that the may-shoot test passes starts a
// charge (cursor shown, elevation shootAngle.x, spin blend 0; the charge time is kept); a refused
// press raises OnCoinInSufficientToShoot. While charging, each frame adds the frame's time:
// with f = chargeTime / maxChargeTime (cut to [0, 1]) the aim point lies minShotDistance ..
// maxShotDistance ahead of the shooter, found on the table by a ray straight down from
// raycastDistance above it against targetLayer (a miss logs "No valid hit point found!" and
// aims at the point in the air, facing up); the cursor sits there facing the surface normal,
// the elevation is shootAngle.x .. shootAngle.y, the spin blend moves towards 1 by f each frame,
// and after minTimeToRenderLine seconds the trajectory preview shows the 16-point arc from the
// launch point. A release that the test passes shoots: a coin from the spawner is put at the
// launch point with its rotation, given the ballistic velocity for the aim point at the current
// elevation (Projectile::VelocityByAngle) and a spin of torqueForce between a random direction
// (blend 0) and the direction to the aim point (blend 1), then OnShootSuccess is raised and
// the charge is reset (time, elevation, blend 0; cursor and preview hidden). A refused release
// changes nothing: the charge goes on.
//
// The may-shoot test is installed by the coin-pusher machine. Until one is installed every
// press and release is refused (no coin flies without the machine's coin check). The launcher
// never changes the player's coins.
#include <functional>

#include "CoinPusher/CoinPusherInputs.h"
#include "Objects/Coin/CoinSpawner.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/TrajectoryPreview.h"

class CoinPushKnocker : public engine::Component {
 public:
  using BoolDelegate = std::function<bool()>;

  // Points of the arc preview.
  static constexpr int kTrajectoryPoints = 16;
  static constexpr const char* kNoHitPoint = "No valid hit point found!";

  engine::Ref<engine::Transform> moveTransform;
  engine::Ref<engine::Transform> shooterTransform;
  float moveSpeed = 5.0f;
  float rotationSpeed = 180.0f;
  float minXLimit = -5.0f;
  float maxXLimit = 5.0f;
  float lookDirectionAngleMin = -90.0f;
  float lookDirectionAngleMax = 90.0f;
  float maxChargeTime = 3.0f;
  engine::Ref<engine::Transform> worldCursor;
  bool isChargingShot = false;
  float chargeTime = 0.0f;
  int targetLayer = 0;
  float minShotDistance = 5.0f;
  float maxShotDistance = 20.0f;
  float raycastDistance = 100.0f;
  engine::Ref<Objects::Coin::CoinSpawner> Spawner;
  engine::Ref<engine::TrajectoryPreview> trajectory;
  engine::Ref<engine::Transform> launchPoint;
  float torqueForce = 5.0f;
  engine::Vector2 shootAngle{10.0f, 20.0f};
  float minTimeToRenderLine = 0.2f;
  engine::Ref<CoinPusher::CoinPusherInputs> input;
  BoolDelegate IsCoinSufficientToShoot;
  engine::SceneEvent<> OnCoinInSufficientToShoot;
  engine::SceneEvent<> OnShootSuccess;
  float currentAngle = 0.0f;
  float currentTorque = 0.0f;

  void MoveAndRotate(engine::Vector2 stick);
  float GetLocalXAngle() const;
  void StartCharging();
  void Charging(float dt);
  void EndCharging();
  void Shoot();
  engine::Vector3 GetShotPoint(float distance, engine::Vector3& normal) const;
  engine::Vector3 GetActualShotPoint(engine::Vector3& shotNormal) const;
  void RenderLaunch(engine::Vector3 origin, engine::Vector3 target);

  // The charge fraction and the aim distance it gives.
  float ChargeFraction() const;
  float ShotDistance() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Editor drawing: the rail's limits, the aim directions, both parts' axes and the aim points
  // from the least to the greatest distance and of the current charge (recorded by Gizmos).
  void OnDrawGizmosSelected() override;

 private:
  bool MayShoot() const { return IsCoinSufficientToShoot && IsCoinSufficientToShoot(); }
  void ShowCursor(bool shown);

  engine::Ref<CoinPusher::CoinPusherInputs> _subscribed;  // the input the handlers are on
};
