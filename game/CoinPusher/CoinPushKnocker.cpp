/*
 * Moves, aims and fires the coin launcher. Update takes the input first, then places the carriage
 * and shooter, then advances the charge, so the frame's aim point comes from the pose just set.
 * The input's notifications run StartCharging and EndCharging; in between, Charging lets
 * chargeTime grow, and that value sets both distance and elevation through ChargeFraction.
 * Charging leaves the elevation in currentAngle and the spin blend in currentTorque, where
 * RenderLaunch and Shoot pick them up.
 */
#include "CoinPusher/CoinPushKnocker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Projectile.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Gizmos.h"

using engine::Vector3;

void CoinPushKnocker::OnEnable() {
  if (!input) return;
  input->onChargeButtonPressedFirstTime.Add<&CoinPushKnocker::StartCharging>(this);
  input->onChargeButtonReleasedFistTime.Add<&CoinPushKnocker::EndCharging>(this);
  // Remembers which input holds the handlers: the public input field may be replaced while this is
  // enabled, and OnDisable must remove them from the one they were added to.
  _subscribed = input;
}

void CoinPushKnocker::OnDisable() {
  if (_subscribed) {
    _subscribed->onChargeButtonPressedFirstTime.Remove<&CoinPushKnocker::StartCharging>(this);
    _subscribed->onChargeButtonReleasedFistTime.Remove<&CoinPushKnocker::EndCharging>(this);
  }
  _subscribed.Reset();
}

void CoinPushKnocker::Update() {
  engine::Vector2 stick;
  if (input) {
    // With simulate on, this call can run StartCharging or EndCharging at once, so such a release
    // fires with the previous frame's pose and charge.
    input->Inputs();
    stick = input->GetSmoothedInput();
  }
  MoveAndRotate(stick);
  Charging(engine::Time::deltaTime());
}

void CoinPushKnocker::MoveAndRotate(engine::Vector2 stick) {
  const float dt = engine::Time::deltaTime();
  engine::Transform* carriage = moveTransform.Get();
  carriage->SetPosition(carriage->position() + carriage->right() * (stick.x * moveSpeed * dt));
  // The step above runs along a world-space axis while the limits are in the parent's space, so x
  // is read back and cut afterwards.
  Vector3 local = carriage->localPosition();
  local.x = engine::Mathf::Clamp(local.x, minXLimit, maxXLimit);
  carriage->SetLocalPosition(local);

  const Vector3 dir = engine::Quaternion::AngleAxis(GetLocalXAngle(), carriage->up()) * carriage->forward();
  if (dir.SqrMagnitude() < 1e-10f) return;
  engine::Transform* shooter = shooterTransform.Get();
  const engine::Quaternion target = engine::Quaternion::LookRotation(dir, Vector3::Up());
  shooter->SetRotation(engine::Quaternion::RotateTowards(shooter->rotation(), target, rotationSpeed * dt));
}

// Maps the carriage's local x linearly onto the aim angle. With the default limits -5 to 5 and
// angles -90 to 90, x = 2.5 gives t = 0.75 and 45 degrees. Equal limits would divide by zero, so
// they give lookDirectionAngleMin.
float CoinPushKnocker::GetLocalXAngle() const {
  const float t = minXLimit == maxXLimit ? 0.0f
                                         : engine::Mathf::Clamp01((moveTransform->localPosition().x - minXLimit) / (maxXLimit - minXLimit));
  return lookDirectionAngleMin + (lookDirectionAngleMax - lookDirectionAngleMin) * t;
}

// A maxChargeTime of 0 or less counts as fully charged, which avoids the division. With the
// defaults, 1.5 s of 3 s gives 0.5, and ShotDistance turns that into 5 + 15 * 0.5 = 12.5.
float CoinPushKnocker::ChargeFraction() const {
  return maxChargeTime > 0.0f ? engine::Mathf::Clamp01(chargeTime / maxChargeTime) : 1.0f;
}

float CoinPushKnocker::ShotDistance() const { return minShotDistance + (maxShotDistance - minShotDistance) * ChargeFraction(); }

void CoinPushKnocker::StartCharging() {
  if (!MayShoot()) {
    OnCoinInSufficientToShoot.InvokeGuarded([this] { return "OnCoinInSufficientToShoot of " + Describe(); });
    return;
  }
  isChargingShot = true;
  ShowCursor(true);
  currentTorque = 0.0f;
  currentAngle = shootAngle.x;
}

void CoinPushKnocker::Charging(float dt) {
  if (!isChargingShot) return;
  chargeTime += dt;
  const float f = ChargeFraction();
  Vector3 normal;
  const Vector3 point = GetShotPoint(ShotDistance(), normal);
  if (worldCursor) {
    worldCursor->SetPosition(point);
    worldCursor->LookAt(point + normal);
  }
  // Set before RenderLaunch, which reads it. At half charge the default 10 to 20 gives 15 degrees.
  currentAngle = shootAngle.x + (shootAngle.y - shootAngle.x) * f;
  // Closes the fraction f of the gap left to 1, so the blend builds up over frames: from 0, f =
  // 0.1 and then 0.2 give 0.1 and 0.28.
  currentTorque = currentTorque + (1.0f - currentTorque) * f;
  if (chargeTime > minTimeToRenderLine && trajectory) {
    trajectory->SetEnabled(true);
    RenderLaunch(launchPoint->position(), point);
  }
}

void CoinPushKnocker::EndCharging() {
  if (!MayShoot()) return;
  isChargingShot = false;
  // Must come before the resets below: Shoot takes its distance from chargeTime, its arc from
  // currentAngle and its spin from currentTorque.
  Shoot();
  chargeTime = 0.0f;
  ShowCursor(false);
  if (trajectory) trajectory->SetEnabled(false);
  currentAngle = 0.0f;
  currentTorque = 0.0f;
}

void CoinPushKnocker::Shoot() {
  Vector3 normal;
  const Vector3 target = GetShotPoint(ShotDistance(), normal);
  engine::GameObject* coin = Spawner->Spawn();
  const Vector3 from = launchPoint->position();
  coin->transform()->SetPositionAndRotation(from, launchPoint->rotation());
  auto* body = coin->GetComponent<engine::Rigidbody>();
  // Without a body the coin stays at the launch point and OnShootSuccess is not raised;
  // EndCharging still resets the charge.
  if (!body) {
    engine::Log::Error("CoinPushKnocker: the coin " + coin->name() + " has no rigid body on its root object; it is not launched");
    return;
  }
  body->AddForce(engine::Projectile::VelocityByAngle(from, target, currentAngle, engine::Physics::gravity().y),
                 engine::ForceMode::VelocityChange);
  const Vector3 random = engine::Random::onUnitSphere() * torqueForce;
  const Vector3 toTarget = target - from;
  // With the aim point practically at the launch point there is no direction to normalize, so the
  // aimed part of the spin is zero.
  const Vector3 aimed = toTarget.Magnitude() < 1e-5f ? Vector3::Zero() : toTarget.Normalized() * torqueForce;
  const Vector3 spin = random + (aimed - random) * engine::Mathf::Clamp01(currentTorque);
  body->AddTorque(spin, engine::ForceMode::VelocityChange);
  OnShootSuccess.InvokeGuarded([this] { return "OnShootSuccess of " + Describe(); });
}

// Projects a point ahead of the shooter onto the surface beneath it. The ray starts
// raycastDistance higher so that surfaces above the point, up to that height, are found too. Both
// paths write normal, so callers may pass it unset.
Vector3 CoinPushKnocker::GetShotPoint(float distance, Vector3& normal) const {
  const Vector3 p = shooterTransform->TransformPoint({0.0f, 0.0f, distance});
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(p + Vector3(0.0f, raycastDistance, 0.0f), Vector3::Down(), hit,
                               engine::Mathf::Infinity, targetLayer)) {
    normal = hit.normal();
    return hit.point();
  }
  engine::Log::Warning(kNoHitPoint);
  normal = Vector3::Up();
  return p;
}

Vector3 CoinPushKnocker::GetActualShotPoint(Vector3& shotNormal) const { return GetShotPoint(ShotDistance(), shotNormal); }

// Solves the launch just as Shoot does, with the same angle and gravity, so the preview matches
// the shot. The trajectory must be set; Charging checks it before calling.
void CoinPushKnocker::RenderLaunch(Vector3 origin, Vector3 target) {
  const float gravity = engine::Physics::gravity().y;
  const Vector3 velocity = engine::Projectile::VelocityByAngle(origin, target, currentAngle, gravity);
  trajectory->Render(origin, velocity, target, kTrajectoryPoints, gravity);
}

void CoinPushKnocker::ShowCursor(bool shown) {
  if (worldCursor) worldCursor->gameObject()->SetActive(shown);
}

void CoinPushKnocker::OnDrawGizmosSelected() {
  using engine::Gizmos;
  constexpr float kMarkRadius = 0.2f;
  constexpr float kAimLength = 3.0f;
  constexpr float kAxisLength = 2.0f;
  const engine::Color cyan{0.0f, 1.0f, 1.0f, 1.0f};
  const engine::Color magenta{1.0f, 0.0f, 1.0f, 1.0f};
  engine::Transform* carriage = moveTransform.Get();
  engine::Transform* shooter = shooterTransform.Get();
  // GetLocalXAngle and GetShotPoint use these references unchecked, so nothing is drawn until both
  // are assigned.
  if (!carriage || !shooter) return;

  // The rail's limits, at the carriage's height and depth in its parent.
  const Vector3 local = carriage->localPosition();
  engine::Transform* rail = carriage->parent();
  auto onRail = [&](float x) {
    const Vector3 p{x, local.y, local.z};
    return rail ? rail->TransformPoint(p) : p;
  };
  Gizmos::SetColor(engine::Color::Yellow());
  Gizmos::DrawSphere(onRail(minXLimit), kMarkRadius);
  Gizmos::DrawSphere(onRail(maxXLimit), kMarkRadius);

  // The aim directions at the limits and now.
  const Vector3 from = carriage->position();
  auto aim = [&](float angle) { return engine::Quaternion::AngleAxis(angle, carriage->up()) * carriage->forward() * kAimLength; };
  Gizmos::SetColor(cyan);
  Gizmos::DrawRay(from, aim(lookDirectionAngleMin));
  Gizmos::DrawRay(from, aim(lookDirectionAngleMax));
  Gizmos::SetColor(engine::Color::Green());
  Gizmos::DrawRay(from, aim(GetLocalXAngle()));

  // The axes of the carriage and of the shooter.
  Gizmos::SetColor(engine::Color::Blue());
  Gizmos::DrawRay(from, carriage->forward() * kAxisLength);
  Gizmos::SetColor(engine::Color::Green());
  Gizmos::DrawRay(from, carriage->right() * kAxisLength);
  Gizmos::SetColor(engine::Color::Red());
  Gizmos::DrawRay(shooter->position(), shooter->forward() * kAxisLength);
  Gizmos::SetColor(engine::Color::Yellow());
  Gizmos::DrawRay(shooter->position(), shooter->right() * kAxisLength);

  // The aim points: nearest, furthest, and the current charge's, with the line between the first two.
  Vector3 normal;
  const Vector3 nearest = GetShotPoint(minShotDistance, normal);
  const Vector3 furthest = GetShotPoint(maxShotDistance, normal);
  Gizmos::SetColor(cyan);
  Gizmos::DrawSphere(nearest, kMarkRadius);
  Gizmos::SetColor(magenta);
  Gizmos::DrawSphere(furthest, kMarkRadius);
  Gizmos::SetColor(engine::Color::Red());
  Gizmos::DrawSphere(GetShotPoint(ShotDistance(), normal), kMarkRadius);
  Gizmos::SetColor(engine::Color::White());
  Gizmos::DrawLine(nearest, furthest);
}
