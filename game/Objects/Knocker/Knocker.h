#pragma once
// Knocker: the game logic of the kneeling character. It turns knock requests into animation
// requests, counts every bow that reaches the ground as a knock, and keeps a knock count that
// rises with each knock and decays after a pause.
//
// Channels: the count (every write of curKnockNum, also when unchanged), its progress
// (knocks, decays, SetKnockCount) and the speed blend (knocks only, so the bowing keeps the last
// knock's speed while the count decays). A knock also gives a haptic pulse and a chance of a
// coin. Shadow copies of the character slide out of the main one and fade in as the progress
// passes progressToShowShadowAvatar, complete at processToCompleteShadowAvatar. Sleep switches
// to an idle mode in which the coin spawner drops coins by itself.
//
// A knocker without a coin spawner (none set and none among its children) knocks and idles
// without dropping coins; the coin draw is still made.
//
// The knocker never plays animation: it raises TryKnockEvent / TrySleepEvent for the
// characters' controllers, hands them their clip sets, and hears the bows through OnKnockGround.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Animation/CharacterAnimController.h"
#include "Common/Animation/CustomAnimClip.h"
#include "Common/Utils/EventChannels/ScriptableObjects/FloatEventChannelSO.h"
#include "Common/Utils/EventChannels/ScriptableObjects/IntEventChannelSO.h"
#include "Common/Utils/EventChannels/ScriptableObjects/StringEventChannelSO.h"
#include "Common/Utils/EventChannels/ScriptableObjects/VoidEventChannelSO.h"
#include "Common/Utils/UserTextInputPanelSetupData.h"
#include "Objects/Coin/CoinSpawner.h"
#include "Objects/Knocker/KnockerData.h"
#include "Objects/Knocker/KnockerUI.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

class Knocker : public engine::Component {
 public:
  std::shared_ptr<KnockerData> data = std::make_shared<KnockerData>();
  engine::Ref<KnockerUI> ui;
  engine::Ref<CharacterAnimController> animController;
  engine::Ref<Objects::Coin::CoinSpawner> coinSpawner;
  std::shared_ptr<UserTextInputPanelSetupData> getKnockerNameDialogData =
      std::make_shared<UserTextInputPanelSetupData>();
  float numKnocksToReachMaxSpeed = 5.0f;
  engine::AnimationCurve knockSpeedChangCurve;
  float timeBeforeReduceKnockNum = 0.3f;
  float countNumberToReduce = 1.0f;
  float timeSinceLastReduce = 0.0f;
  bool knockedThisFrame = false;
  engine::Ref<FloatEventChannelSO> KnockSpeedChangeEvent;
  engine::Ref<StringEventChannelSO> SetKnockerNameEvent;
  engine::Ref<FloatEventChannelSO> UpdateKnockerCountProgressEvent;
  engine::Ref<IntEventChannelSO> UpdateKnockerCountEvent;
  engine::Ref<VoidEventChannelSO> TryKnockEvent;
  engine::Ref<VoidEventChannelSO> TrySleepEvent;
  std::vector<CustomAnimClip> knockAnims;
  std::vector<CustomAnimClip> LazyAnimClips;
  std::vector<engine::Ref<CharacterAnimController>> shadowAvatars;
  float progressToShowShadowAvatar = 0.5f;
  float processToCompleteShadowAvatar = 0.9f;
  std::vector<engine::Vector3> shadowAvatarTargetPos;
  engine::Vector3 baseAvatorPos;
  bool isKnock = false;
  bool isLazy = false;
  // While true the shadows hold curShadowAvatarProgress instead of following the count.
  bool isShadowAvatarForcing = false;
  float curShadowAvatarProgress = 0.0f;

  // The count as a float. Writing keeps the integer part (toward zero) and raises the count
  // channel with it on every write, also when it did not change.
  float curKnockNum() const { return static_cast<float>(_curKnockNum); }
  void SetCurKnockNum(float value);
  std::int32_t CurKnockNumInt() const { return _curKnockNum; }
  // curKnockNum / numKnocksToReachMaxSpeed.
  float Progress() const { return curKnockNum() / numKnocksToReachMaxSpeed; }

  // A knock request: asks for a name while the record has none; enters knock mode (shadows on,
  // clip sets drawn, count 0) when not in it; then raises the try-knock channel and stops the
  // idle coins.
  void TryKnock();
  // Enters idle mode (clip sets drawn when not idle yet); raises the try-sleep channel, starts
  // the idle coins and tells the player so.
  void Sleep();
  // One bow reached the ground: count, progress, haptic pulse, speed blend, coin chance.
  void OnKnockGround();
  // Sets the count without clamping, the shadows' stored progress and the progress channel;
  // restarts the decay timer.
  void SetKnockCount(int count);
  // The accepted name from the text-entry dialog.
  void OnSetKnockerName(std::string name);
  // Opens the name dialog when the record is not initialised; always shows the name card.
  void TryInitialize();
  // Draws the idle-mode and bow clip sets and hands them to every character.
  void DecideAnimRndValueAndApply();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void Decay();
  void PlaceShadowAvatars();
  void ShowNameCard(bool show);
  static const CustomAnimClip& Choose(const std::vector<CustomAnimClip>& sets, float draw);

  std::int32_t _curKnockNum = 0;
  engine::Ref<StringEventChannelSO> _subscribedName;
};
