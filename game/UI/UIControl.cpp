/*
 * Connects the data manager's start-up to the screens. Awake hides the start-up panels and claims
 * the two interfaces through which other code reaches this object; the ready event then leads to
 * OnUserDataInitComplete, and the button press to OnSafetyPolicyAccepted. ShowPlayer and ShowCoins
 * are called from the manager's start-up, before that event is raised. Most scene references are
 * tested before use, so a scene may leave those unset.
 */
#include "UI/UIControl.h"

#include "Common/SceneService.h"
#include "Player/MyPlayerController.h"
#include "UI/GetUserTextInputDialog.h"
#include "UI/Inventory/InventoryUI.h"
#include "UI/Rankings/RankUI.h"
#include "UI/Shop/ShopUI.h"
#include "UI/Widgets/ResourceCountPanel.h"
#include "UserData/MyPlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/TutorialManager.h"

engine::Camera* UIControl::UICamera() const {
  if (_uiCamera) return _uiCamera.Get();
  return engine::Camera::main();
}

void UIControl::SetUICamera(engine::Camera* camera) { _uiCamera = engine::Ref<engine::Camera>(camera); }

::GetUserTextInputDialog* UIControl::GetUserTextInput() const {
  // Inside the class the plain name means the member that holds the object, so the leading :: is
  // needed to name the component type.
  return GetUserTextInputDialog->GetComponent<::GetUserTextInputDialog>();
}

engine::RectTransform* UIControl::CoinCounter() const { return CoinCountUI.Get(); }

void UIControl::AskForText(std::shared_ptr<UserTextInputPanelSetupData> setup) { GetUserTextInput()->Show(std::move(setup)); }

void UIControl::ShowPlayer(Player::MyPlayerController& player) {
  if (inventoryUI) inventoryUI->inventoryController = engine::Ref<Common::Inventory::InventoryController>(player.inventory);
  if (shopUI) {
    shopUI->shopControllerInstance = player.shop;
    shopUI->InitShopTransactionBuyPanel();
  }
}

void UIControl::ShowCoins(int coins) {
  if (goldCountPanel) goldCountPanel->UpdateCount(coins);
}

UserData::RankingsScreen* UIControl::Rankings() const { return rankUI ? rankUI.Get() : nullptr; }

void UIControl::Awake() {
  GenericSingletonClass::Awake();
  // Claimed in Awake because the data manager looks up PlayerDataScreens from its Start; a lookup
  // that finds nothing makes it skip the screens.
  SceneService<Objects::GameUI>::Claim(*this);
  SceneService<UserData::PlayerDataScreens>::Claim(*this);
  if (SafetyPolicy) SafetyPolicy->SetActive(false);
  if (InGameUI) InGameUI->SetActive(false);
}

void UIControl::OnEnable() {
  if (UserDataInitCompleteEvent) UserDataInitCompleteEvent->OnEventRaised.Add<&UIControl::OnUserDataInitComplete>(this);
}

void UIControl::OnDisable() {
  // Mirrors OnEnable, so enabling again does not leave two subscriptions and a disabled object
  // gets no ready event.
  if (UserDataInitCompleteEvent)
    UserDataInitCompleteEvent->OnEventRaised.Remove<&UIControl::OnUserDataInitComplete>(this);
}

void UIControl::OnUserDataInitComplete() {
  SafetyPolicy->SetActive(true);
  engine::Button* button = SafetyPolicy->GetComponentInChildren<engine::Button>();
  if (!button) {
    engine::Log::Error("UIControl: the safety-policy panel has no button; the game cannot be opened");
    return;
  }
  // One handler, however often the data is reported ready.
  button->onClick.RemoveListener<&UIControl::OnSafetyPolicyAccepted>(this);
  button->onClick.AddListener<&UIControl::OnSafetyPolicyAccepted>(this);
}

void UIControl::OnSafetyPolicyAccepted() {
  if (InGameUI) InGameUI->SetActive(true);
  if (SafetyPolicy) SafetyPolicy->SetActive(false);
  UserData::MyPlayerDataManager* manager = UserData::MyPlayerDataManager::Instance();
  // The panels are already switched at this point, so a missing manager or record, or a later
  // game, skips only the tutorial.
  if (!manager || !manager->playerData() || !manager->playerData()->isFirstTimeGame) return;
  // Changes the record in memory; the file gets the new value with the manager's next save.
  manager->playerData()->isFirstTimeGame = false;
  engine::TutorialManager* tutorial = engine::TutorialManager::Instance();
  tutorial->Initialize();
  tutorial->PlayStage(kIntroStage, true);
}
