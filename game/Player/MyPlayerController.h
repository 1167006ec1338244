#pragma once
// MyPlayerController: the player object. It holds the player's wallet, shop and inventory for
// the rest of the game, and floats one knock phrase for every knock that reaches the ground
// (subscribed in code, so the phrase appears inside the channel's raise).
//
// A controller without a phrase template, anchor, parent or spawner (one made at start-up
// because the scene had none) shows nothing on a knock.
#include "Common/CurrencySystem/CurrencyController.h"
#include "Common/Shop/MonoBehaviors/ShopController.h"
#include "Common/Utils/EventChannels/ScriptableObjects/VoidEventChannelSO.h"
#include "Common/Utils/TextSpawnerUtil.h"
#include "Player/PlayerData/MyInventoryController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/FloatingTextTemplate.h"
#include "engine/ui/RectTransform.h"

namespace Player {

class MyPlayerController : public engine::Component {
 public:
  engine::Ref<PlayerData::MyInventoryController> inventory;
  engine::Ref<Common::CurrencySystem::CurrencyController> currency;
  engine::Ref<Common::Shop::MonoBehaviors::ShopController> shop;
  engine::Ref<VoidEventChannelSO> OnKnockedGroundEvent;
  engine::Ref<engine::FloatingTextTemplate> textPrefab;
  engine::Ref<engine::RectTransform> textSpawnPos;
  engine::Ref<engine::RectTransform> textSpawnParentRect;
  engine::Ref<TextSpawnerUtil> textSpawner;

  void OnEnable() override;
  void OnDisable() override;

  // Shows one phrase.
  void OnKnockedGround();
};

}  // namespace Player
