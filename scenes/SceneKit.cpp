/*
 * Creates the objects a scene is assembled from and connects them by filling in component fields,
 * handing back a raw pointer so the caller can configure the result further. UI elements start in
 * UIElement, get their rectangle from Placed or Stretched, and the caption and button helpers
 * build on those. The parameters fix the order of calls: UI camera before canvas, canvas before
 * toasts, player before its data manager. The coin counter and the data manager hold no pointer to
 * each other; they share the channels of MainChannels.
 */
#include "scenes/SceneKit.h"

#include "Common/CurrencySystem/CurrencyController.h"
#include "Common/Shop/MonoBehaviors/ShopController.h"
#include "Common/Utils/EventChannels/Scripts/IntEventChannelListener.h"
#include "Common/Utils/ScreenLogger.h"
#include "Objects/Items/EconomyContent.h"
#include "Player/PlayerData/MyInventoryController.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/FloatingTextTemplate.h"
#include "engine/ui/Image.h"
#include "scenes/MainChannels.h"

namespace scenes::kit {

using Common::Item::ScriptableObjects::ItemCategory;
using Common::Item::ScriptableObjects::ItemDatabaseSO;

namespace {

// Category asset names of the catalogue (content/Items/ItemDatabase.json).
constexpr const char* kCallMeCategory = "CallMe";
constexpr const char* kSentenceCategory = "Sentence";

// Compares names exactly, skips empty entries and returns the first match. An unknown name gives a
// null reference instead of an error, so renaming a category in the catalogue leaves the matching
// inventory field empty while the scene still builds.
engine::Ref<ItemCategory> CategoryNamed(const ItemDatabaseSO& catalogue, const std::string& name) {
  for (const auto& category : catalogue.ItemCategories)
    if (category && category->name() == name) return category;
  return nullptr;
}

}  // namespace

// Asking CreateGameObject for a RectTransform is what makes the static_cast valid; a plain
// object's transform must not be cast this way.
engine::RectTransform* UIElement(engine::Scene& scene, const char* name, engine::Transform* parent) {
  engine::GameObject* go = scene.CreateGameObject<engine::RectTransform>(name, parent);
  go->SetLayer(kUILayer);
  return static_cast<engine::RectTransform*>(go->transform());
}

// One value serves as both anchors and as the pivot, so the element lines up with the same corner
// or edge of its parent. For example, anchor {1, 1} with offset {-20, -20} puts its top right
// corner 20 units in from the parent's top right corner.
engine::RectTransform* Placed(engine::Scene& scene, const char* name, engine::Transform* parent, engine::Vector2 anchor,
                              engine::Vector2 size, engine::Vector2 offset) {
  engine::RectTransform* rt = UIElement(scene, name, parent);
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(offset);
  return rt;
}

engine::RectTransform* Stretched(engine::Scene& scene, const char* name, engine::Transform* parent) {
  engine::RectTransform* rt = UIElement(scene, name, parent);
  rt->SetAnchors({0, 0}, {1, 1});
  // With the anchors on opposite corners the size delta is added to the parent's size, so zero
  // means exactly as large as the parent, even after the parent is resized.
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});  // a new element sits at its parent's pivot, not its centre
  return rt;
}

engine::Label* TextOn(engine::Scene& scene, engine::Transform* parent, const char* name, std::string text, int fontSize) {
  auto* label = Stretched(scene, name, parent)->gameObject()->AddComponent<engine::Label>();
  label->SetText(std::move(text));
  label->fontSize = fontSize;
  return label;
}

// The caption is a stretched child of rt, so it follows whatever size the caller gives the button.
engine::Button* ButtonWithText(engine::Scene& scene, engine::RectTransform* rt, engine::Color color, std::string text) {
  auto* image = rt->gameObject()->AddComponent<engine::Image>();
  image->SetColor(color);
  auto* button = rt->gameObject()->AddComponent<engine::Button>();
  TextOn(scene, rt, "Text", std::move(text), kButtonFontSize);
  return button;
}

engine::GameObject* Box(engine::Scene& scene, const char* name, engine::Vector3 position, engine::Vector3 size,
                        engine::Color color, engine::Transform* parent) {
  engine::GameObject* go = scene.CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(position);
  // The size is stored as scale, so it also applies to anything parented under the box: with a
  // width of 2, a child at local x 0.5 sits 1 unit from the centre.
  go->transform()->SetLocalScale(size);
  go->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::Primitive(engine::PrimitiveType::Cube);
  go->AddComponent<engine::MeshRenderer>()->material().SetColor(color);
  return go;
}

engine::Camera* BuildWorldCamera(engine::Scene& scene, engine::Vector3 position, engine::Vector3 lookAt) {
  constexpr float kFieldOfView = 40.0f;
  constexpr float kNear = 0.05f;
  constexpr float kFar = 20.0f;
  engine::GameObject* world = scene.CreateGameObject("Main Camera");
  world->SetTag("MainCamera");
  // The position must be set before LookAt, which works out the direction from where the camera
  // stands at that moment.
  world->transform()->SetPosition(position);
  world->transform()->LookAt(lookAt);
  auto* camera = world->AddComponent<engine::Camera>();
  camera->fieldOfView = kFieldOfView;
  camera->nearClipPlane = kNear;
  camera->farClipPlane = kFar;
  // Inverting the mask clears bit 5 alone, so objects on the remaining layers stay visible to this
  // camera.
  camera->cullingMask = ~kUILayerMask;
  return camera;
}

engine::Camera* BuildUICamera(engine::Scene& scene) {
  constexpr float kUICameraDepth = 1.0f;
  engine::GameObject* ui = scene.CreateGameObject("UI Camera");
  ui->SetLayer(kUILayer);
  auto* camera = ui->AddComponent<engine::Camera>();
  camera->orthographic = true;
  camera->depth = kUICameraDepth;
  // Clearing depth but not colour keeps the world picture behind the UI, while world geometry
  // close to the camera cannot hide UI elements.
  camera->clearFlags = engine::CameraClearFlags::Depth;
  camera->cullingMask = kUILayerMask;
  return camera;
}

engine::Canvas* BuildScreenCanvas(engine::Scene& scene, engine::Camera* uiCamera) {
  engine::GameObject* canvasObject = scene.CreateGameObject<engine::RectTransform>("Canvas");
  canvasObject->SetLayer(kUILayer);
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = uiCamera;
  // The scale depends on the width alone and is computed once, when the canvas is built. A screen
  // 540 pixels wide gives 0.5, so an element 900 units wide covers 450 pixels.
  canvas->SetScaleFactor(static_cast<float>(engine::Screen::width()) / kReferenceWidth);
  return canvas;
}

TextSpawnerUtil* BuildToasts(engine::Scene& scene, engine::RectTransform* canvas) {
  // Toasts rise from the upper middle of the screen; the spawner is shared with other floating
  // texts (each user sets its own anchor and parent before spawning).
  constexpr engine::Vector2 kToastAnchor{0.0f, 420.0f};  // from the screen centre
  constexpr int kToastFontSize = 44;
  constexpr engine::Vector2 kToastSize{900.0f, 80.0f};
  auto toastTemplate = std::make_shared<engine::FloatingTextTemplate>("Toast");
  toastTemplate->fontSize = kToastFontSize;
  toastTemplate->size = kToastSize;
  auto* spawner = scene.CreateGameObject("TextSpawner")->AddComponent<TextSpawnerUtil>();
  auto* logger = scene.CreateGameObject("ScreenLogger")->AddComponent<ScreenLogger>();
  // Own passes the template to an engine module, which keeps it alive after this function returns.
  // Each call of BuildToasts adds one more template that stays for the run.
  logger->textPrefab = Own(std::move(toastTemplate));
  // The anchor has zero size because only its position matters. On a canvas 1920 units high it
  // lies at 960 + 420 = 1380 units from the bottom.
  logger->textSpawnTransform = Placed(scene, "ToastAnchor", canvas, {0.5f, 0.5f}, {0, 0}, kToastAnchor);
  logger->canvas = canvas;
  logger->textSpawner = spawner;
  return spawner;
}

// The listener is added to the counter's own object, so the two share a lifetime. The counter must
// not be null, and one call per counter is enough, since each call adds another listener.
void FollowCoinTotal(ResourceCountPanel* counter) {
  auto* onTotal = counter->gameObject()->AddComponent<IntEventChannelListener>();
  onTotal->SetEventChannel(MainChannels::Get().CoinUpdatedChannel);
  onTotal->Response().AddPersistentListener(Call(counter, &ResourceCountPanel::UpdateCount));
}

Player::MyPlayerController* BuildPlayer(engine::Scene& scene, const ItemDatabaseSO& catalogue) {
  engine::GameObject* playerObject = scene.CreateGameObject("Player");
  auto* player = playerObject->AddComponent<Player::MyPlayerController>();
  // The controller is added before the parts it refers to, so its currency, shop and inventory are
  // set only once the assignments in this function have run.
  player->currency = engine::Ref<Common::CurrencySystem::CurrencyController>(
      playerObject->AddComponent<Common::CurrencySystem::CurrencyController>());
  auto* shop = playerObject->AddComponent<Common::Shop::MonoBehaviors::ShopController>();
  shop->ShopUpdatesDataFolder = Objects::Items::EconomyContent::kShopUpdatesFolder;
  player->shop = engine::Ref<Common::Shop::MonoBehaviors::ShopController>(shop);
  auto* inventory = playerObject->AddComponent<Player::PlayerData::MyInventoryController>();
  inventory->callMeCategory = CategoryNamed(catalogue, kCallMeCategory);
  inventory->sentenceCategory = CategoryNamed(catalogue, kSentenceCategory);
  player->inventory = engine::Ref<Player::PlayerData::MyInventoryController>(inventory);
  return player;
}

UserData::MyPlayerDataManager* BuildPlayerDataManager(engine::Scene& scene, Player::MyPlayerController* player,
                                                      engine::Ref<ItemDatabaseSO> catalogue) {
  MainChannels& channels = MainChannels::Get();
  auto* manager = scene.CreateGameObject("PlayerDataManager")->AddComponent<UserData::MyPlayerDataManager>();
  manager->playerControl = engine::Ref<Player::MyPlayerController>(player);
  // The three defaults are loaded without the check that the kit's own Load makes, so a null
  // result here does not stop the scene build.
  manager->DefaultCurrency = engine::Resources::Load<Common::CurrencySystem::CurrencyDataObject>(
      Objects::Items::EconomyContent::kDefaultCurrencyPath);
  manager->DefaultInventory = engine::Resources::Load<Common::Inventory::InventoryDataObject>(
      Objects::Items::EconomyContent::kDefaultInventoryPath);
  manager->DefaultShopData = engine::Resources::Load<Common::Shop::ScirptableObjects::ShopDataObject>(
      Objects::Items::EconomyContent::kDefaultShopPath);
  manager->PlayerDataInitCompleteEvent = engine::Ref<VoidEventChannelSO>(channels.PlayerDataReadyChannel);
  manager->ItemDatabaseSo = std::move(catalogue);
  manager->CoinChange = engine::Ref<IntEventChannelSO>(channels.CoinChangeChannel);
  // This is the channel FollowCoinTotal subscribes the counter to; both sides must use the same
  // one for the displayed total to follow the manager.
  manager->CoinUpdate = engine::Ref<IntEventChannelSO>(channels.CoinUpdatedChannel);
  return manager;
}

}  // namespace scenes::kit
