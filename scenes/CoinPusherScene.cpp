// The coin-pusher scene, built top to bottom:
//
//   1. The world camera in front of the table, looking down at it, and the UI camera.
//   2. The pusher table: the table top, side walls, the pusher (a kinematic slab sliding back
//      and forth over the back of the table) and the drain below the front edge that takes
//      fallen coins back to the pool.
//   3. The launcher: the rail in front of the table, the carriage on it, the shooter turning on
//      the carriage, the launch point at the shooter's tip, the aim cursor, the arc preview,
//      the coin spawner with the game's coin template; its inputs and the machine.
//   4. The UI: the coin counter (fed by the coin-total channel), the toasts, the stick at the
//      lower left, the charge button at the lower right, the button back to the main scene.
//   5. The player object and the player-data manager, as in the main scene, so the record this
//      scene saves when it unloads is the one the main scene loads.
//
// World sizes are metres, at the coins' scale (a coin is 2.5 cm across). No code of this mode
// changes the coins: shots cost nothing and nothing pays out; coins falling off the table go
// back to the pool.
#include "scenes/CoinPusherScene.h"

#include "CoinPusher/CoinPushKnocker.h"
#include "CoinPusher/CoinPushMachine.h"
#include "CoinPusher/CoinPusherInputs.h"
#include "Common/DOMoveRepeatDelay.h"
#include "Common/Utils/ScreenLogger.h"
#include "Objects/Coin/CoinCollect.h"
#include "Objects/Coin/CoinSetup.h"
#include "Objects/Coin/CoinSpawner.h"
#include "Objects/Items/EconomyContent.h"
#include "UI/Widgets/ResourceCountPanel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/Pool.h"
#include "engine/render/Camera.h"
#include "engine/render/TrajectoryPreview.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenStick.h"
#include "scenes/MainChannels.h"
#include "scenes/MainScene.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using namespace kit;

constexpr const char* kCoinSetup = "Coins/CoinSetup";

// The world camera: in front of the table, above it and a little to the right, so the arc of a
// shot shows its curve.
constexpr Vector3 kCameraPosition{0.12f, 0.85f, -0.78f};
constexpr Vector3 kCameraLookAt{0.0f, -0.06f, 0.0f};

// The table: top at y = 0, 40 cm wide and 50 cm deep, its front edge at z = -0.25.
constexpr Vector3 kTableSize{0.4f, 0.04f, 0.5f};
constexpr Vector3 kWallSize{0.02f, 0.08f, 0.5f};
constexpr Color kTableColor{0.3f, 0.55f, 0.45f, 1.0f};
constexpr Color kWallColor{0.7f, 0.72f, 0.78f, 0.6f};
// The layer the launcher aims at: the table top and the pusher.
constexpr int kTableLayer = 10;
// The pusher: a slab over the back of the table, its front face sliding between z = 0.2 and
// z = 0.12 and back, 1.5 s each way.
constexpr Vector3 kPusherSize{0.38f, 0.03f, 0.2f};
constexpr Vector3 kPusherPosition{0.0f, 0.015f, 0.3f};
constexpr float kPusherStroke = -0.08f;
constexpr float kPusherStrokeTime = 1.5f;
constexpr Color kPusherColor{0.8f, 0.65f, 0.3f, 1.0f};
// Fallen coins end in the drain below.
constexpr Vector3 kDrainPosition{0.0f, -0.4f, 0.0f};
constexpr Vector3 kDrainSize{4.0f, 0.2f, 4.0f};

// The launcher: a rail 15 cm above the table, 5 cm in front of its edge; the carriage slides
// 15 cm either way at 0.3 m/s, and the shooter turns inwards as it nears an end (20 degrees
// towards the middle at each end), so every aim point, 20 cm to 50 cm ahead, lies on the table.
constexpr Vector3 kRailPosition{0.0f, 0.15f, -0.3f};
constexpr float kRailHalfLength = 0.15f;
constexpr float kCarriageSpeed = 0.3f;
constexpr float kInwardAimAngle = 20.0f;
constexpr float kMinShotDistance = 0.2f;
constexpr float kMaxShotDistance = 0.5f;
constexpr float kRaycastHeight = 1.0f;
constexpr Vector3 kCarriageSize{0.06f, 0.02f, 0.04f};
constexpr Vector3 kBarrelSize{0.014f, 0.014f, 0.06f};
constexpr Vector3 kLaunchPoint{0.0f, 0.01f, 0.045f};  // in front of the barrel's tip
constexpr Vector3 kCursorSize{0.03f, 0.03f, 0.004f};  // flat along its forward axis (the surface normal)
constexpr Color kLauncherColor{0.35f, 0.35f, 0.4f, 1.0f};
constexpr Color kCursorColor{1.0f, 0.2f, 0.2f, 1.0f};
constexpr Color kTrajectoryColor{1.0f, 0.9f, 0.3f, 0.9f};
constexpr float kTrajectoryWidth = 0.004f;

// The UI.
// The UI: the coin counter and the way back in the top bar, as in the main scene; the stick at
// the lower left and the round charge button at the lower right.
constexpr Vector2 kCoinCounterSize{340.0f, 110.0f};
constexpr Vector2 kCoinCounterCorner{40.0f, -40.0f};  // from the top-left corner
constexpr Vector2 kStickSize{360.0f, 360.0f};
constexpr Vector2 kStickCorner{80.0f, 120.0f};  // from the bottom-left corner
constexpr Vector2 kStickHandleSize{150.0f, 150.0f};
constexpr Vector2 kChargeButtonSize{300.0f, 300.0f};
constexpr Vector2 kChargeButtonCorner{-110.0f, 150.0f};  // from the bottom-right corner
constexpr Vector2 kBackButtonSize{210.0f, 110.0f};
constexpr Vector2 kBackButtonCorner{-40.0f, -40.0f};  // from the top-right corner
constexpr Color kStickColor{1.0f, 1.0f, 1.0f, 0.3f};
constexpr Color kStickHandleColor{1.0f, 1.0f, 1.0f, 0.8f};
constexpr const char* kNoCoinsToast = "金币不足，无法发射";

void BuildTable(engine::Scene& scene) {
  engine::GameObject* table = Box(scene, "Table", {0.0f, -kTableSize.y / 2, 0.0f}, kTableSize, kTableColor);
  table->SetLayer(kTableLayer);
  table->AddComponent<engine::BoxCollider>();
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (kTableSize.x + kWallSize.x) / 2;
    Box(scene, side < 0 ? "LeftWall" : "RightWall", {x, kWallSize.y / 2 - kTableSize.y, 0.0f}, kWallSize, kWallColor)
        ->AddComponent<engine::BoxCollider>();
  }

  // The pusher: a kinematic slab driven back and forth by its body, so it pushes the coins.
  engine::GameObject* pusher = scene.CreateGameObject("Pusher");
  pusher->SetLayer(kTableLayer);
  pusher->transform()->SetPosition(kPusherPosition);
  pusher->AddComponent<engine::BoxCollider>()->SetSize(kPusherSize);
  pusher->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  auto* stroke = pusher->AddComponent<DOMoveRepeatDelay>();
  stroke->duration = kPusherStrokeTime;
  stroke->zOffset = kPusherStroke;
  stroke->isLocal = false;
  stroke->isDelayOnlyFirstTime = true;
  Box(scene, "PusherBody", Vector3::Zero(), kPusherSize, kPusherColor, pusher->transform());

  // Coins that fall off the table go back to the pool.
  engine::GameObject* drain = scene.CreateGameObject("CoinDrain");
  drain->transform()->SetPosition(kDrainPosition);
  auto* zone = drain->AddComponent<engine::BoxCollider>();
  zone->SetSize(kDrainSize);
  zone->SetIsTrigger(true);
  drain->AddComponent<Objects::Coin::CoinCollect>()->OnTriggerEnterEvent.AddPersistentListener([](engine::GameObject* coin) {
    if (coin && engine::Pool::IsSpawned(coin)) engine::Pool::Despawn(coin);
  });
}

struct Launcher {
  CoinPushKnocker* knocker = nullptr;
  CoinPusher::CoinPusherInputs* inputs = nullptr;
};

Launcher BuildLauncher(engine::Scene& scene) {
  const Objects::Coin::CoinSetup& setup = Load<Objects::Coin::CoinSetup>(kCoinSetup);
  engine::GameObject* rail = scene.CreateGameObject("Rail");
  rail->transform()->SetPosition(kRailPosition);
  engine::GameObject* carriage = scene.CreateGameObject("Carriage", rail->transform());
  Box(scene, "CarriageBody", Vector3::Zero(), kCarriageSize, kLauncherColor, carriage->transform());
  engine::GameObject* shooter = scene.CreateGameObject("Shooter", carriage->transform());
  Box(scene, "Barrel", {0.0f, 0.0f, kBarrelSize.z / 2}, kBarrelSize, kLauncherColor, shooter->transform());
  engine::GameObject* launchPoint = scene.CreateGameObject("LaunchPoint", shooter->transform());
  launchPoint->transform()->SetLocalPosition(kLaunchPoint);

  engine::GameObject* cursor = scene.CreateGameObject("Cursor");
  Box(scene, "CursorMark", Vector3::Zero(), kCursorSize, kCursorColor, cursor->transform());
  cursor->SetActive(false);
  auto* trajectory = scene.CreateGameObject("Trajectory")->AddComponent<engine::TrajectoryPreview>();
  trajectory->startWidth = trajectory->endWidth = kTrajectoryWidth;
  trajectory->material().SetColor(kTrajectoryColor);
  trajectory->SetEnabled(false);

  engine::GameObject* spawnerObject = scene.CreateGameObject("CoinSpawner");
  auto* spawner = spawnerObject->AddComponent<Objects::Coin::CoinSpawner>();
  spawner->prefab = Own(setup.CoinTemplate(MainChannels::Get().CoinChangeChannel));
  setup.ApplyTo(*spawner);

  Launcher l;
  l.inputs = scene.CreateGameObject("CoinPusherInputs")->AddComponent<CoinPusher::CoinPusherInputs>();
  l.knocker = scene.CreateGameObject("CoinPushKnocker")->AddComponent<CoinPushKnocker>();
  l.knocker->moveTransform = carriage->transform();
  l.knocker->shooterTransform = shooter->transform();
  l.knocker->moveSpeed = kCarriageSpeed;
  l.knocker->minXLimit = -kRailHalfLength;
  l.knocker->maxXLimit = kRailHalfLength;
  l.knocker->lookDirectionAngleMin = kInwardAimAngle;  // at the left end: turned right
  l.knocker->lookDirectionAngleMax = -kInwardAimAngle;
  l.knocker->worldCursor = cursor->transform();
  l.knocker->targetLayer = 1 << kTableLayer;
  l.knocker->minShotDistance = kMinShotDistance;
  l.knocker->maxShotDistance = kMaxShotDistance;
  l.knocker->raycastDistance = kRaycastHeight;
  l.knocker->Spawner = spawner;
  l.knocker->trajectory = trajectory;
  l.knocker->launchPoint = launchPoint->transform();
  l.knocker->input = l.inputs;
  l.knocker->OnCoinInSufficientToShoot.AddPersistentListener([] { ScreenLogger::Instance()->LogText(kNoCoinsToast); });

  auto* machine = scene.CreateGameObject("CoinPushMachine")->AddComponent<CoinPusher::CoinPushMachine>();
  machine->knocker = l.knocker;
  return l;
}

void BuildUI(engine::Scene& scene, const Launcher& launcher) {
  engine::Camera* uiCamera = BuildUICamera(scene);
  engine::Canvas* canvas = BuildScreenCanvas(scene, uiCamera);
  auto* canvasRect = static_cast<engine::RectTransform*>(canvas->transform());

  BuildCoinCounter(scene, Placed(scene, "CoinCount", canvasRect, {0, 1}, kCoinCounterSize, kCoinCounterCorner));

  // The stick reports every frame; the charge button its press, hold and release.
  CoinPusher::CoinPusherInputs* inputs = launcher.inputs;
  engine::RectTransform* stickRect = Placed(scene, "Stick", canvasRect, {0, 0}, kStickSize, kStickCorner);
  auto* stickBase = stickRect->gameObject()->AddComponent<engine::Image>();
  stickBase->SetSprite(Shapes().disc);
  stickBase->SetColor(kStickColor);
  auto* stick = stickRect->gameObject()->AddComponent<engine::OnScreenStick>();
  engine::RectTransform* handle = Placed(scene, "StickHandle", stickRect, {0.5f, 0.5f}, kStickHandleSize, {0, 0});
  handle->SetPivot({0.5f, 0.5f});
  auto* handleImage = handle->gameObject()->AddComponent<engine::Image>();
  handleImage->SetSprite(Shapes().disc);
  handleImage->SetColor(kStickHandleColor);
  handleImage->raycastTarget = false;
  stick->handle = handle;
  stick->onValue.AddPersistentListener(Call(inputs, &CoinPusher::CoinPusherInputs::FillMovementInputs));

  engine::RectTransform* chargeRect = Placed(scene, "ChargeButton", canvasRect, {1, 0}, kChargeButtonSize, kChargeButtonCorner);
  auto* chargeImage = chargeRect->gameObject()->AddComponent<engine::Image>();
  chargeImage->SetSprite(Shapes().disc);
  chargeImage->SetColor(kRedButtonColor);
  auto* charge = chargeRect->gameObject()->AddComponent<engine::HoldButton>();
  engine::Label* chargeCaption = TextOn(scene, chargeRect, "Text", "蓄力", kButtonFontSize + 8);
  chargeCaption->outlineColor = kCaptionOutline;
  chargeCaption->outlineWidth = kCaptionOutlineWidth;
  charge->onPress.AddPersistentListener(Call(inputs, &CoinPusher::CoinPusherInputs::ChargeButtonPressed));
  charge->onHold.AddPersistentListener(Call(inputs, &CoinPusher::CoinPusherInputs::ChargeButtonPressing));
  charge->onRelease.AddPersistentListener(Call(inputs, &CoinPusher::CoinPusherInputs::ChargeButtonReleased));

  engine::RectTransform* backRect = Placed(scene, "BackButton", canvasRect, {1, 1}, kBackButtonSize, kBackButtonCorner);
  ButtonWithText(scene, backRect, kBlueButtonColor, "返回")->onClick.AddPersistentListener([] {
    engine::Engine::Instance().LoadScene(kMainScene);
  });

  BuildToasts(scene, canvasRect);
}

}  // namespace

void BuildCoinPusherScene(engine::Scene& scene) {
  BuildWorldCamera(scene, kCameraPosition, kCameraLookAt);
  BuildTable(scene);
  const Launcher launcher = BuildLauncher(scene);
  BuildUI(scene, launcher);

  // The player and the record, as in the main scene; no screens here, the counter follows the
  // coin-total channel.
  const engine::Ref<Common::Item::ScriptableObjects::ItemDatabaseSO> catalogue =
      engine::Resources::Load<Common::Item::ScriptableObjects::ItemDatabaseSO>(Objects::Items::EconomyContent::kItemDatabasePath);
  Player::MyPlayerController* player = BuildPlayer(scene, *catalogue);
  BuildPlayerDataManager(scene, player, catalogue)->needInitUI = false;
}

}  // namespace scenes
