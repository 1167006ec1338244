#pragma once
// UIControl: the root of the game's UI, where the other parts find the UI pieces: the camera
// that renders the UI, the coin counter coins fly to, the text-entry dialog, the coin counter
// panel, the shared reward-ad prompt and the shop, inventory and leaderboard screens.
//
// Start-up panels: at creation the safety-policy panel and the in-game UI are hidden. When the
// player data is ready (UserDataInitCompleteEvent, subscribed while enabled) the safety-policy
// panel shows; its first button (the panel itself first, then its active descendants) opens
// the in-game UI, hides the panel and, on the player's first game, clears the first-game flag
// of the loaded record and plays the tutorial stage "Intro_BasicOperation". The button keeps
// one such handler however often the data is reported ready.
//
// It is the UI as the folders below it reach it: the scene's objects through Objects::GameUI
// (UI camera, coin counter, text-entry dialog), the data managers through
// UserData::PlayerDataScreens (shop, inventory and leaderboard screens, coin counter). It claims
// both in its Awake.
#include <memory>

#include "Common/GenericSingletonClass.h"
#include "Common/Utils/EventChannels/ScriptableObjects/VoidEventChannelSO.h"
#include "Objects/GameUI.h"
#include "UserData/PlayerDataScreens.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Camera;
}
class GetUserTextInputDialog;
class ResourceCountPanel;
class PromptRewardAdPanel;
namespace UI {
class ShopUI;
namespace Inventory {
class InventoryUI;
}
namespace Rankings {
class RankUI;
}
}  // namespace UI

class UIControl : public GenericSingletonClass<UIControl>, public Objects::GameUI, public UserData::PlayerDataScreens {
 public:
  engine::Ref<engine::Camera> _uiCamera;  // optional
  engine::Ref<engine::RectTransform> CoinCountUI;
  engine::Ref<engine::GameObject> SafetyPolicy;
  engine::Ref<engine::GameObject> InGameUI;
  engine::Ref<engine::GameObject> GetUserTextInputDialog;
  engine::Ref<ResourceCountPanel> goldCountPanel;
  engine::Ref<PromptRewardAdPanel> RewardAdPanel;
  engine::Ref<UI::ShopUI> shopUI;
  engine::Ref<UI::Inventory::InventoryUI> inventoryUI;
  engine::Ref<VoidEventChannelSO> UserDataInitCompleteEvent;
  engine::Ref<UI::Rankings::RankUI> rankUI;

  // The UI's own camera while it is set and alive, else the main camera (looked up at every
  // read, so a new main camera is followed).
  engine::Camera* UICamera() const override;
  void SetUICamera(engine::Camera* camera);

  // The dialog component on the GetUserTextInputDialog object (that object only).
  ::GetUserTextInputDialog* GetUserTextInput() const;

  // CoinCountUI.
  engine::RectTransform* CoinCounter() const override;
  // Opens the text-entry dialog (GetUserTextInput) with setup.
  void AskForText(std::shared_ptr<UserTextInputPanelSetupData> setup) override;

  // The inventory screen takes the player's inventory, the shop screen its shop (and sets up its
  // buy panel); screens that are not set are skipped.
  void ShowPlayer(Player::MyPlayerController& player) override;
  // The coin counter panel, when set, shows coins.
  void ShowCoins(int coins) override;
  // rankUI while it is set and alive.
  UserData::RankingsScreen* Rankings() const override;

  static constexpr const char* kIntroStage = "Intro_BasicOperation";

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // The ready channel's handler: shows the safety-policy panel and arms its button.
  void OnUserDataInitComplete();

 private:
  void OnSafetyPolicyAccepted();
};
