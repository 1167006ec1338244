#include "scenes/SceneKit.h"

#include "Common/CurrencySystem/CurrencyController.h"
#include "Common/Shop/MonoBehaviors/ShopController.h"
#include "Common/Utils/EventChannels/Scripts/IntEventChannelListener.h"
#include "Common/Utils/ScreenLogger.h"
#include "Objects/Items/EconomyContent.h"
#include "Player/PlayerData/MyInventoryController.h"
#include "UI/DialogueControl.h"
#include "UI/SoundButton.h"
#include "UI/SoundPanel.h"
#include "UI/TextConfigger.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FloatingTextTemplate.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scenes/MainChannels.h"

namespace scenes::kit {

using Common::Item::ScriptableObjects::ItemCategory;
using Common::Item::ScriptableObjects::ItemDatabaseSO;

namespace {

// Category asset names of the catalogue (content/Items/ItemDatabase.json).
constexpr const char* kCallMeCategory = "CallMe";
constexpr const char* kSentenceCategory = "Sentence";

engine::Ref<ItemCategory> CategoryNamed(const ItemDatabaseSO& catalogue, const std::string& name) {
  for (const auto& category : catalogue.ItemCategories)
    if (category && category->name() == name) return category;
  return nullptr;
}

}  // namespace

engine::RectTransform* UIElement(engine::Scene& scene, const char* name, engine::Transform* parent) {
  engine::GameObject* go = scene.CreateGameObject<engine::RectTransform>(name, parent);
  go->SetLayer(kUILayer);
  return static_cast<engine::RectTransform*>(go->transform());
}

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

engine::Button* ButtonWithText(engine::Scene& scene, engine::RectTransform* rt, engine::Color color, std::string text) {
  auto* image = rt->gameObject()->AddComponent<engine::Image>();
  image->SetColor(color);
  auto* button = rt->gameObject()->AddComponent<engine::Button>();
  TextOn(scene, rt, "Text", std::move(text), kButtonFontSize);
  return button;
}

engine::InputField* InputFieldOn(engine::Scene& scene, engine::RectTransform* rt, int fontSize) {
  constexpr engine::Color kFieldColor{0.95f, 0.95f, 0.95f, 1.0f};
  constexpr engine::Color kFieldTextColor{0.1f, 0.1f, 0.1f, 1.0f};
  rt->gameObject()->AddComponent<engine::Image>()->SetColor(kFieldColor);
  auto* field = rt->gameObject()->AddComponent<engine::InputField>();
  engine::Label* text = TextOn(scene, rt, "Text", "", fontSize);
  text->SetColor(kFieldTextColor);
  field->textComponent = text;
  return field;
}

std::shared_ptr<engine::Prefab> UITemplate(std::string name, engine::Vector2 size,
                                           std::function<void(engine::GameObject& root)> build) {
  return std::make_shared<engine::Prefab>(
      std::move(name),
      [size, build = std::move(build)](engine::GameObject& root) {
        root.SetLayer(kUILayer);
        static_cast<engine::RectTransform*>(root.transform())->SetSizeDelta(size);
        build(root);
      },
      engine::Prefab::RootOn<engine::RectTransform>{});
}

engine::GameObject* Box(engine::Scene& scene, const char* name, engine::Vector3 position, engine::Vector3 size,
                        engine::Color color, engine::Transform* parent) {
  engine::GameObject* go = scene.CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(position);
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
  world->transform()->SetPosition(position);
  world->transform()->LookAt(lookAt);
  auto* camera = world->AddComponent<engine::Camera>();
  camera->fieldOfView = kFieldOfView;
  camera->nearClipPlane = kNear;
  camera->farClipPlane = kFar;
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
  logger->textPrefab = Own(std::move(toastTemplate));
  logger->textSpawnTransform = Placed(scene, "ToastAnchor", canvas, {0.5f, 0.5f}, {0, 0}, kToastAnchor);
  logger->canvas = canvas;
  logger->textSpawner = spawner;
  return spawner;
}

void FollowCoinTotal(ResourceCountPanel* counter) {
  auto* onTotal = counter->gameObject()->AddComponent<IntEventChannelListener>();
  onTotal->SetEventChannel(MainChannels::Get().CoinUpdatedChannel);
  onTotal->Response().AddPersistentListener(Call(counter, &ResourceCountPanel::UpdateCount));
}

Player::MyPlayerController* BuildPlayer(engine::Scene& scene, const ItemDatabaseSO& catalogue) {
  engine::GameObject* playerObject = scene.CreateGameObject("Player");
  auto* player = playerObject->AddComponent<Player::MyPlayerController>();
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
  manager->DefaultCurrency = engine::Resources::Load<Common::CurrencySystem::CurrencyDataObject>(
      Objects::Items::EconomyContent::kDefaultCurrencyPath);
  manager->DefaultInventory = engine::Resources::Load<Common::Inventory::InventoryDataObject>(
      Objects::Items::EconomyContent::kDefaultInventoryPath);
  manager->DefaultShopData = engine::Resources::Load<Common::Shop::ScirptableObjects::ShopDataObject>(
      Objects::Items::EconomyContent::kDefaultShopPath);
  manager->PlayerDataInitCompleteEvent = engine::Ref<VoidEventChannelSO>(channels.PlayerDataReadyChannel);
  manager->ItemDatabaseSo = std::move(catalogue);
  manager->CoinChange = engine::Ref<IntEventChannelSO>(channels.CoinChangeChannel);
  manager->CoinUpdate = engine::Ref<IntEventChannelSO>(channels.CoinUpdatedChannel);
  return manager;
}

// ---- Panels without code callers

namespace {

constexpr engine::Color kKitPanelColor{0.1f, 0.1f, 0.12f, 0.9f};
constexpr engine::Color kKitButtonColor{0.3f, 0.5f, 0.75f, 1.0f};
constexpr engine::Color kRemoveColor{0.75f, 0.3f, 0.25f, 1.0f};
constexpr int kKitFontSize = 44;
// The sound buttons: a grid of squares; until the first choice each is a little transparent, so
// that the chosen (opaque) and the others (half transparent) both differ from it.
constexpr engine::Vector2 kSoundButtonSize{200.0f, 200.0f};
constexpr engine::Vector2 kSoundButtonSpacing{24.0f, 24.0f};
constexpr engine::Color kSoundButtonColor{0.95f, 0.75f, 0.2f, 0.75f};
constexpr float kPanelPadding = 24.0f;
// The text list's rows: the text on the left, the button on the right.
constexpr engine::Vector2 kTextRowSize{840.0f, 110.0f};
constexpr engine::Vector2 kRowPartSize{580.0f, 90.0f};
constexpr engine::Vector2 kRowButtonSize{200.0f, 90.0f};
constexpr float kRowInset = 20.0f;
constexpr float kRowSpacing = 12.0f;
constexpr engine::Color kTextRowColor{0.22f, 0.22f, 0.26f, 1.0f};
// The dialogue's panels and the parts of the reply panel.
constexpr engine::Vector2 kPromptPanelSize{860.0f, 360.0f};
constexpr engine::Vector2 kReplyPanelSize{860.0f, 340.0f};
constexpr float kDialogueGap = 20.0f;  // between the prompt and the reply panel
constexpr engine::Vector2 kReplyFieldSize{760.0f, 110.0f};
constexpr engine::Vector2 kConfirmSize{320.0f, 110.0f};

// A row part at the left or right end of a row, centred on its height.
engine::RectTransform* RowPart(engine::GameObject& row, const char* name, bool right, engine::Vector2 size) {
  const float x = right ? -kRowInset : kRowInset;
  return Placed(*row.scene(), name, row.transform(), {right ? 1.0f : 0.0f, 0.5f}, size, {x, 0});
}

// A row of height kTextRowSize.y for the list's column layout.
void ListRow(engine::GameObject& row) {
  auto* layout = row.AddComponent<engine::LayoutElement>();
  layout->preferredWidth = kTextRowSize.x;
  layout->preferredHeight = kTextRowSize.y;
}

}  // namespace

std::shared_ptr<engine::Prefab> SoundButtonTemplate() {
  return UITemplate("SoundButton", kSoundButtonSize, [](engine::GameObject& root) {
    auto* image = root.AddComponent<engine::Image>();
    image->SetColor(kSoundButtonColor);
    auto* button = root.AddComponent<engine::Button>();
    auto* sound = root.AddComponent<SoundButton>();
    sound->Button = button;
    sound->ColorImage = image;
  });
}

std::shared_ptr<engine::Prefab> TextRowTemplate() {
  return UITemplate("TextRow", kTextRowSize, [](engine::GameObject& root) {
    engine::Scene& scene = *root.scene();
    root.AddComponent<engine::Image>()->SetColor(kTextRowColor);
    ListRow(root);
    engine::RectTransform* textRect = RowPart(root, TextConfigger::kItemTextName, false, kRowPartSize);
    auto* text = textRect->gameObject()->AddComponent<engine::Label>();
    text->fontSize = kKitFontSize;
    text->alignment = engine::TextAnchor::MiddleLeft;
    engine::RectTransform* remove = RowPart(root, TextConfigger::kRemoveButtonName, true, kRowButtonSize);
    ButtonWithText(scene, remove, kRemoveColor, "删除");
  });
}

std::shared_ptr<engine::Prefab> TextInputRowTemplate() {
  return UITemplate("TextInputRow", kTextRowSize, [](engine::GameObject& root) {
    engine::Scene& scene = *root.scene();
    root.AddComponent<engine::Image>()->SetColor(kTextRowColor);
    ListRow(root);
    InputFieldOn(scene, RowPart(root, TextConfigger::kInputFieldName, false, kRowPartSize), kKitFontSize);
    engine::RectTransform* add = RowPart(root, TextConfigger::kAddButtonName, true, kRowButtonSize);
    ButtonWithText(scene, add, kKitButtonColor, "添加");
  });
}

SoundPanel* BuildSoundPanel(engine::Scene& scene, engine::RectTransform* rt,
                            std::vector<engine::Ref<engine::AudioClip>> sounds) {
  rt->gameObject()->AddComponent<engine::Image>()->SetColor(kKitPanelColor);
  engine::RectTransform* grid = Stretched(scene, "Grid", rt);
  auto* layout = grid->gameObject()->AddComponent<engine::GridLayoutGroup>();
  layout->cellSize = kSoundButtonSize;
  layout->spacing = kSoundButtonSpacing;
  layout->padding = {kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding};
  engine::Ref<engine::Prefab> button = Own(SoundButtonTemplate());
  return rt->gameObject()->AddComponent<SoundPanel>([&](SoundPanel& panel) {
    panel.Sounds = std::move(sounds);
    panel.SoundButtonPrefab = button;
    panel.Grid = grid;
  });
}

TextConfigger* BuildTextList(engine::Scene& scene, engine::RectTransform* rt, std::vector<std::string> texts) {
  rt->gameObject()->AddComponent<engine::Image>()->SetColor(kKitPanelColor);
  rt->gameObject()->AddComponent<engine::RectMask>();
  // The rows stack from the top of a content that grows with them and scrolls in rt.
  engine::RectTransform* content = UIElement(scene, "Content", rt);
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 0});
  content->SetAnchoredPosition({0, 0});
  auto* column = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = kRowSpacing;
  column->padding = {kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding};
  column->childForceExpandHeight = false;
  column->childAlignment = engine::TextAnchor::UpperCenter;
  content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
      engine::ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = rt->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->content = content;
  engine::Ref<engine::Prefab> row = Own(TextRowTemplate());
  engine::Ref<engine::Prefab> inputRow = Own(TextInputRowTemplate());
  return rt->gameObject()->AddComponent<TextConfigger>([&](TextConfigger& list) {
    list.scrollViewContent = content->gameObject();
    list.itemPrefab = row;
    list.inputItemPrefab = inputRow;
    list.itemsList = std::move(texts);
  });
}

DialogueControl* BuildDialogue(engine::Scene& scene, engine::RectTransform* rt, std::string prompt) {
  engine::RectTransform* promptPanel = Placed(scene, "PromptPanel", rt, {0.5f, 0.5f}, kPromptPanelSize,
                                               {0, (kPromptPanelSize.y + kDialogueGap) / 2});
  promptPanel->gameObject()->AddComponent<engine::Image>()->SetColor(kKitPanelColor);
  engine::Label* promptText = TextOn(scene, promptPanel, "PromptText", std::move(prompt), kKitFontSize);

  engine::RectTransform* replyPanel = Placed(scene, "ReplyPanel", rt, {0.5f, 0.5f}, kReplyPanelSize,
                                              {0, -(kReplyPanelSize.y + kDialogueGap) / 2});
  replyPanel->gameObject()->AddComponent<engine::Image>()->SetColor(kKitPanelColor);
  engine::InputField* reply =
      InputFieldOn(scene, Placed(scene, "ReplyInput", replyPanel, {0.5f, 0.8f}, kReplyFieldSize, {0, 0}), kKitFontSize);
  engine::RectTransform* confirmRect = Placed(scene, "ConfirmButton", replyPanel, {0.5f, 0.15f}, kConfirmSize, {0, 0});
  engine::Button* confirm = ButtonWithText(scene, confirmRect, kKitButtonColor, "确定");

  auto* dialogue = rt->gameObject()->AddComponent<DialogueControl>([&](DialogueControl& d) {
    d.promptPanel = promptPanel->gameObject();
    d.promptText = promptText;
    d.replyPanel = replyPanel->gameObject();
    d.replyText = reply;
    d.confirmBtn = confirm;
  });
  promptPanel->gameObject()->SetActive(false);
  replyPanel->gameObject()->SetActive(false);
  return dialogue;
}

}  // namespace scenes::kit
