/*
 * Sets up, in the fixture's constructor, what a test needs before it can drive a Knocker. The
 * dialog and UI root come first, then the characters and the name card, and last the Knocker
 * itself, whose references point at the objects made before it. Values flow back through the
 * channels: the recorders append what is raised to their own vectors, while speed raises and coin
 * spawns also go into one shared list that keeps their relative order. Tests read these records
 * and can empty the numeric ones between steps.
 */
#pragma once
// A knocker on a small stage: the main character and two shadow copies (each with a skinned
// body), the name card, the UI root with the text-entry dialog, and channel assets that record
// what the knocker raises.
#include <memory>
#include <string>
#include <vector>

#include "../../UI/GameUITestKit.h"
#include "../Coin/CoinTestKit.h"
#include "Common/HapticOnOffSetter.h"
#include "Common/Utils/EventChannels/ScriptableObjects/FloatEventChannelSO.h"
#include "Common/Utils/EventChannels/ScriptableObjects/IntEventChannelSO.h"
#include "Objects/Knocker/Knocker.h"
#include "UI/UIControl.h"
#include "engine/animation/AnimPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace knockertest {

constexpr float kDt = 1 / 60.f;

// Subscribes with its own address as key and captures this in the listener, so a recorder must
// stay where it was built: a copy or move would leave the channel writing into the old object.
template <class C, class T>
struct Recorder {
  std::shared_ptr<C> channel;
  std::vector<T> raised;
  explicit Recorder(const char* name) : channel(std::make_shared<C>(name)) {
    channel->OnEventRaised.AddKeyed(this, [this](T v) { raised.push_back(v); });
  }
};

class KnockerTest : public uitest::GameUITest {
 protected:
  KnockerTest() {
    // A fixed seed makes random choices repeat from run to run.
    engine::Random::InitState(11);
    // Stays open until the constructor returns, so the components below are added and their fields
    // filled within one batch.
    engine::ActivationBatch batch;
    MakeDialog(dialog, names.channel);
    auto* root = scene().CreateGameObject("UIRoot")->AddComponent<UIControl>();
    root->GetUserTextInputDialog = engine::Ref<engine::GameObject>(dialog.dialog->gameObject());

    engine::GameObject* knockerObject = scene().CreateGameObject("Knocker");
    // The main character is a child of the knocker object, while the shadows get no parent and
    // stand two units to either side.
    main = Character("Character", {0, 0, 0}, knockerObject->transform());
    for (engine::Vector3 place : {engine::Vector3{-2, 0, 1}, engine::Vector3{2, 0, 1}})
      shadows.push_back(Character("Shadow", place, nullptr));

    auto* ui = knockerObject->AddComponent<KnockerUI>();
    engine::RectTransform* card = Element("NameCard", {0, 0}, {300, 80});
    ui->nameCardText = engine::Ref<TextWithBackground>(card->gameObject()->AddComponent<TextWithBackground>());
    card->gameObject()->AddComponent<engine::Label>();
    ui->canvas = engine::Ref<engine::Canvas>(canvas);
    nameCard = card->gameObject();

    knocker = knockerObject->AddComponent<Knocker>();
    knocker->data->isInitialized = true;
    knocker->data->name = "阿福";
    knocker->data->probabilityToGenCoin = 0;
    knocker->ui = engine::Ref<KnockerUI>(ui);
    knocker->animController = engine::Ref<CharacterAnimController>(main);
    knocker->knockSpeedChangCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    knocker->KnockSpeedChangeEvent = engine::Ref<FloatEventChannelSO>(speed.channel);
    // The same channel was handed to the dialog above, so a name raised by the dialog or by the
    // knocker lands in one recorder.
    knocker->SetKnockerNameEvent = engine::Ref<StringEventChannelSO>(names.channel);
    knocker->UpdateKnockerCountProgressEvent = engine::Ref<FloatEventChannelSO>(progress.channel);
    knocker->UpdateKnockerCountEvent = engine::Ref<IntEventChannelSO>(count.channel);
    knocker->TryKnockEvent = engine::Ref<VoidEventChannelSO>(tryKnock.channel);
    knocker->TrySleepEvent = engine::Ref<VoidEventChannelSO>(trySleep.channel);
    // The two chances in each list add up to 1.
    knocker->knockAnims = {Set("Bow", 0.5f), Set("DeepBow", 0.5f)};
    knocker->LazyAnimClips = {Set("Lounge", 0.5f), Set("Nap", 0.5f)};
    for (auto* s : shadows) knocker->shadowAvatars.push_back(engine::Ref<CharacterAnimController>(s));
    haptics = scene().CreateGameObject("Haptics")->AddComponent<HapticOnOffSetter>();
    spawner = scene().CreateGameObject("CoinSpawner")->AddComponent<Objects::Coin::CoinSpawner>();
    spawner->prefab = engine::Ref<engine::Prefab>(coinTemplate);
    spawner->OnSpawn.AddListener(this, [this] { events.push_back("coin"); });
    // A second listener on the speed channel, under a key other than the recorder's own address.
    // It notes only that a raise happened; the value itself is in speed.raised.
    speed.channel->OnEventRaised.AddKeyed(&events, [this](float) { events.push_back("speed"); });
    knocker->coinSpawner = engine::Ref<Objects::Coin::CoinSpawner>(spawner);
  }

  CustomAnimClip Set(const std::string& name, float chance) {
    CustomAnimClip set;
    set.clip->push_back(Clip(name));
    set.chance = chance;
    return set;
  }
  engine::Ref<engine::AnimationClip> Clip(const std::string& name) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->length = 1.0f;
    // The fixture shares ownership, so clips live as long as the test does, whatever the returned
    // reference holds.
    clips.push_back(clip);
    return clip;
  }
  CharacterAnimController* Character(const char* name, engine::Vector3 place, engine::Transform* parent) {
    engine::GameObject* go = scene().CreateGameObject(name, parent);
    go->transform()->SetPosition(place);
    go->AddComponent<engine::AnimPlayer>();
    auto* voice = go->AddComponent<engine::AudioSource>();
    voice->playOnAwake = false;
    auto* c = go->AddComponent<CharacterAnimController>();
    c->CharacterAudio = engine::Ref<engine::AudioSource>(voice);
    c->IdleAnimClips.push_back(Clip("Idle"));
    auto* body = scene().CreateGameObject("Body", go->transform())->AddComponent<engine::SkinnedMeshRenderer>();
    body->material().SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    return c;
  }
  // Passing true includes inactive objects, so the alpha of a hidden character can be read too.
  // The character must have a skinned body below it, as Character builds, because the result is
  // not checked for null.
  static float Alpha(const CharacterAnimController* c) {
    return c->gameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>(true)->material().color().a;
  }
  // Clears the three numeric recorders only. Names, knock and sleep attempts and the events list
  // keep what they have.
  void ClearRecords() {
    count.raised.clear();
    progress.raised.clear();
    speed.raised.clear();
  }

  Dialog dialog;
  StringRecorder names;
  Recorder<FloatEventChannelSO, float> speed{"KnockSpeedChangeEvent"};
  Recorder<FloatEventChannelSO, float> progress{"KnockProgressChannel"};
  Recorder<IntEventChannelSO, int> count{"KnockCountChannel"};
  VoidRecorder tryKnock;
  VoidRecorder trySleep;
  std::vector<std::shared_ptr<engine::AnimationClip>> clips;
  CharacterAnimController* main = nullptr;
  std::vector<CharacterAnimController*> shadows;
  engine::GameObject* nameCard = nullptr;
  Knocker* knocker = nullptr;
  HapticOnOffSetter* haptics = nullptr;
  // Built by its initializer before the constructor body runs, which is why the body can already
  // hand it to the spawner.
  std::shared_ptr<engine::Prefab> coinTemplate = coin_test::DiscTemplate();
  Objects::Coin::CoinSpawner* spawner = nullptr;
  std::vector<std::string> events;  // speed raises and coin spawns, in order
};

}  // namespace knockertest
