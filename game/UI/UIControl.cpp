/*
 * Runs the start-up panels and resolves the UI camera and text dialog for callers. Control passes
 * from the data-ready event to the policy button, and from there to the in-game UI and, on a first
 * game, the tutorial.
 */
#include "UI/UIControl.h"

#include "UI/GetUserTextInputDialog.h"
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
  // The leading :: is needed because the member of the same name hides the class inside this
  // scope.
  return GetUserTextInputDialog->GetComponent<::GetUserTextInputDialog>();
}

void UIControl::Awake() {
  GenericSingletonClass::Awake();
  if (SafetyPolicy) SafetyPolicy->SetActive(false);
  if (InGameUI) InGameUI->SetActive(false);
}

void UIControl::OnEnable() {
  if (UserDataInitCompleteEvent) UserDataInitCompleteEvent->OnEventRaised.Add<&UIControl::OnUserDataInitComplete>(this);
}

void UIControl::OnDisable() {
  if (UserDataInitCompleteEvent)
    UserDataInitCompleteEvent->OnEventRaised.Remove<&UIControl::OnUserDataInitComplete>(this);
}

void UIControl::OnUserDataInitComplete() {
  // Activated before the search below, which considers only active descendants.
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
  // Returning players, and a missing manager or record, stop here with the in-game UI already
  // open.
  if (!manager || !manager->playerData() || !manager->playerData()->isFirstTimeGame) return;
  // Cleared before the tutorial starts, so accepting again with the same record doesn't replay it.
  manager->playerData()->isFirstTimeGame = false;
  engine::TutorialManager* tutorial = engine::TutorialManager::Instance();
  tutorial->Initialize();
  tutorial->PlayStage(kIntroStage, true);
}
