/*
 * Keeps the knock count and drives what depends on it: progress events, haptics, animation speed,
 * coin drops and the shadow figures. TryKnock and Sleep switch between knocking and idling,
 * OnKnockGround raises the count for each knock, and Update lowers it again when knocks stop.
 * Changes of the count pass through SetCurKnockNum, which announces them; progress is raised
 * separately by the callers. Start must run before Update places the shadows, because it records
 * the positions they move between.
 */
#include "Objects/Knocker/Knocker.h"

#include <algorithm>
#include <cmath>

#include "Common/HapticOnOffSetter.h"
#include "Common/Utils/ScreenLogger.h"
#include "Objects/GameUI.h"
#include "engine/audio/Haptics.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {
// The knock's vibration: amplitude is the progress plus this, at the device's own frequency.
constexpr float kHapticAmplitudeBase = 0.1f;
constexpr float kHapticFrequency = 0.0f;
constexpr float kHapticDuration = 0.2f;
}  // namespace

// Raises the event on each call, even when the number stays the same. A value of 2.7 is stored and
// sent as 2.
void Knocker::SetCurKnockNum(float value) {
  _curKnockNum = static_cast<std::int32_t>(value);  // drops the fraction toward zero
  if (UpdateKnockerCountEvent) UpdateKnockerCountEvent->RaiseEvent(_curKnockNum);
}

void Knocker::Awake() {
  if (!animController) {
    engine::Log::Info("No animation controller, try to find");
    animController = GetComponentInChildren<CharacterAnimController>();
  }
  if (!coinSpawner) {
    engine::Log::Info("No CoinSpawner, try to find");
    coinSpawner = GetComponentInChildren<Objects::Coin::CoinSpawner>();
  }
  if (!ui) {
    engine::Log::Info("No KnockerUI, try to find");
    ui = GetComponentInChildren<KnockerUI>();
  }
}

void Knocker::OnEnable() {
  if (SetKnockerNameEvent) {
    SetKnockerNameEvent->OnEventRaised.Add<&Knocker::OnSetKnockerName>(this);
    // Remembers the channel actually subscribed to, so OnDisable unsubscribes from that one even
    // if the field has been given another channel since.
    _subscribedName = SetKnockerNameEvent;
  }
  ShowNameCard(false);
}

void Knocker::OnDisable() {
  if (_subscribedName) _subscribedName->OnEventRaised.Remove<&Knocker::OnSetKnockerName>(this);
  _subscribedName.Reset();
}

void Knocker::Start() {
  SetCurKnockNum(0);
  shadowAvatarTargetPos.clear();
  for (const auto& shadow : shadowAvatars) {
    shadow->gameObject()->SetActive(false);
    // The shadows' authored positions are their end points, so they have to be read before Update
    // starts moving the figures.
    shadowAvatarTargetPos.push_back(shadow->transform()->position());
  }
  baseAvatorPos = animController->transform()->position();
}

void Knocker::Update() {
  Decay();
  PlaceShadowAvatars();
  // Cleared last, so that Decay has seen a knock made since the previous Update.
  knockedThisFrame = false;
}

// The timer runs only while the count is at least 1 and no knock has landed; a knock restarts the
// wait. The result is truncated when stored: a count of 5 less a reduction of 0.5 gives 4.5, kept
// as 4.
void Knocker::Decay() {
  if (curKnockNum() >= 1 && !knockedThisFrame) {
    timeSinceLastReduce += engine::Time::deltaTime();
  } else {
    timeSinceLastReduce = 0;
  }
  if (timeSinceLastReduce > timeBeforeReduceKnockNum) {
    SetCurKnockNum(std::clamp(curKnockNum() - countNumberToReduce, 0.0f, numKnocksToReachMaxSpeed));
    if (UpdateKnockerCountProgressEvent) UpdateKnockerCountProgressEvent->RaiseEvent(Progress());
    timeSinceLastReduce = 0;
  }
}

// While forcing is on, the progress set from outside is kept instead of the knocker's own. The
// fraction t serves as both path and opacity: with showing at 0.5 and completion at 1, a progress
// of 0.75 gives t = 0.5, halfway out and half opaque.
void Knocker::PlaceShadowAvatars() {
  float p = curShadowAvatarProgress;
  if (!isShadowAvatarForcing) {
    p = Progress();
    curShadowAvatarProgress = p;
  }
  const float t = std::clamp((p - progressToShowShadowAvatar) / (processToCompleteShadowAvatar - progressToShowShadowAvatar),
                             0.0f, 1.0f);
  for (std::size_t i = 0; i < shadowAvatars.size() && i < shadowAvatarTargetPos.size(); ++i) {
    CharacterAnimController* shadow = shadowAvatars[i].Get();
    if (!shadow) continue;
    shadow->transform()->SetPosition(baseAvatorPos + (shadowAvatarTargetPos[i] - baseAvatorPos) * t);
    if (auto* body = shadow->GetComponentInChildren<engine::SkinnedMeshRenderer>()) {
      engine::Material& material = body->material();
      engine::Color c = material.color();
      c.a = t;
      material.SetColor(c);
    }
  }
}

// An unnamed knocker only opens the name dialog; the knock itself needs another call once the name
// is set. The first knock after sleep shows the shadows, redraws the animations and starts the
// count at 0, while later ones leave all three alone.
void Knocker::TryKnock() {
  if (!data->isInitialized) {
    TryInitialize();
    return;
  }
  if (!isKnock) {
    for (const auto& shadow : shadowAvatars)
      if (shadow) shadow->gameObject()->SetActive(true);
    isKnock = true;
    DecideAnimRndValueAndApply();
    SetCurKnockNum(0);
  }
  isLazy = false;
  if (TryKnockEvent) TryKnockEvent->RaiseEvent();
  if (coinSpawner) coinSpawner->StopRandomGenerate();
}

void Knocker::Sleep() {
  // Repeated calls do not redraw the animations, but they do raise the event and restart the idle
  // coin timer.
  if (!isLazy) {
    isLazy = true;
    DecideAnimRndValueAndApply();
  }
  isKnock = false;
  if (TrySleepEvent) TrySleepEvent->RaiseEvent();
  if (coinSpawner) coinSpawner->StartRandomGenerate();
  ScreenLogger::Instance()->LogText("开摆后金币会随机自动产生，祝愉快！");
}

void Knocker::OnKnockGround() {
  knockedThisFrame = true;
  SetCurKnockNum(std::clamp(curKnockNum() + 1, 0.0f, numKnocksToReachMaxSpeed));
  const float p = Progress();
  if (UpdateKnockerCountProgressEvent) UpdateKnockerCountProgressEvent->RaiseEvent(p);
  // At progress 0.5 the amplitude is 0.6.
  if (HapticOnOffSetter::Instance()->isOn) engine::Haptics::Constant(p + kHapticAmplitudeBase, kHapticFrequency, kHapticDuration);
  if (KnockSpeedChangeEvent) KnockSpeedChangeEvent->RaiseEvent(knockSpeedChangCurve.Evaluate(p));
  // r in [0, 1] against "strictly less": a chance of 1 drops a coin unless the draw is exactly 1.
  const float r = engine::Random::value();
  if (r < data->probabilityToGenCoin && coinSpawner) coinSpawner->SpawnAndEmit(Objects::Coin::CoinSpawner::kEmitSpeed);
}

void Knocker::SetKnockCount(int count) {
  SetCurKnockNum(static_cast<float>(count));
  const float p = static_cast<float>(count) / numKnocksToReachMaxSpeed;
  // Lasts only while forcing is on; otherwise the next Update overwrites it with Progress().
  curShadowAvatarProgress = p;
  if (UpdateKnockerCountProgressEvent) UpdateKnockerCountProgressEvent->RaiseEvent(p);
  timeSinceLastReduce = 0;
}

void Knocker::OnSetKnockerName(std::string name) {
  data->name = std::move(name);
  // This flag is what lets TryKnock go past the name dialog.
  data->isInitialized = true;
  if (ui && ui->nameCardText) ui->nameCardText->SetText(data->name.value_or(""));
  ShowNameCard(true);
}

void Knocker::TryInitialize() {
  if (!data->isInitialized) {
    Objects::GameUI* gameUI = Objects::GameUI::Find();
    if (!gameUI) throw engine::MissingReferenceError("Knocker: no UI root to ask for the knocker's name");
    gameUI->AskForText(getKnockerNameDialogData);
  }
  if (ui && ui->nameCardText) ui->nameCardText->SetText(data->name.value_or(""));
  ShowNameCard(true);
}

void Knocker::ShowNameCard(bool show) {
  if (ui && ui->nameCardText) ui->nameCardText->gameObject()->SetActive(show);
}

// A set qualifies when its chance exceeds the draw, and one of those is picked at random. With
// chances 0.3 and 1, a draw of 0.5 leaves only the second, while 0.2 leaves both. When none
// qualifies the first set is used, so the order of the list matters.
const CustomAnimClip& Knocker::Choose(const std::vector<CustomAnimClip>& sets, float draw) {
  if (sets.empty()) throw engine::ArgumentOutOfRangeError("Knocker: a clip-set list holds no set");
  std::vector<const CustomAnimClip*> candidates;
  for (const CustomAnimClip& set : sets)
    if (set.chance > draw) candidates.push_back(&set);
  if (candidates.empty()) return sets.front();
  return *candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

void Knocker::DecideAnimRndValueAndApply() {
  const float lazyDraw = engine::Random::value();
  const float knockDraw = engine::Random::value();
  animController->LazyAnim = Choose(LazyAnimClips, lazyDraw);
  animController->knockAnim = Choose(knockAnims, knockDraw);
  // Choose has already thrown if the list was empty, so a first set exists here.
  animController->DefaultLazyAnim = LazyAnimClips.front();
  for (const auto& shadow : shadowAvatars) {
    if (!shadow) continue;
    // The shadows receive the main figure's sets instead of drawing their own, so they all play
    // the same animations.
    shadow->DefaultLazyAnim = animController->DefaultLazyAnim;
    shadow->LazyAnim = animController->LazyAnim;
    shadow->knockAnim = animController->knockAnim;
  }
}
