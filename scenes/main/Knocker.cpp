// The main scene's knocker: the character and its two shadow copies (jointed figures from
// content, each with its player, voice and bowing controller), the name card over them, the
// knocker with its authored set-up and every listener, and the knocker manager.
#include "scenes/main/MainSections.h"

#include <string>

#include "Objects/Knocker/CharacterFigure.h"
#include "Objects/Knocker/KnockerManager.h"
#include "Objects/Knocker/KnockerSetup.h"
#include "Objects/Knocker/KnockerUI.h"
#include "UI/Widgets/TextWithBackground.h"
#include "engine/animation/AnimPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "scenes/MainChannels.h"

namespace scenes::main {
namespace {

// The character kneels near the back of the table facing the camera; the shadows stand beside
// and a little behind it.
constexpr Vector3 kCharacterPosition{0.0f, 0.0f, 0.08f};
constexpr float kCharacterFacing = 180.0f;  // degrees about y: the figure's front is +z
constexpr Vector3 kShadowPlaces[] = {{-0.11f, 0.0f, 0.13f}, {0.11f, 0.0f, 0.13f}};
constexpr float kShadowVoiceVolume = 0.0f;  // the copies bow in silence; the main voice is heard

// Name card: a world-space canvas over the character's head.
constexpr Vector3 kNameCardOffset{0.0f, 0.24f, 0.0f};
constexpr Vector2 kNameCardSize{360.0f, 90.0f};
constexpr float kNameCardScale = 0.0004f;  // metres per card unit
constexpr Color kNameCardBackground{0.0f, 0.0f, 0.0f, 0.55f};
constexpr int kNameCardFontSize = 48;

// One figure with its player, voice and bowing controller, answering the knocker's channels.
CharacterAnimController* BuildCharacter(MainSceneParts& parts, const char* name, Vector3 place, float voiceVolume) {
  auto& channels = MainChannels::Get();
  engine::GameObject* go = parts.scene.CreateGameObject(name);
  go->transform()->SetPosition(place);
  go->transform()->SetRotation(engine::Quaternion::Euler(0.0f, kCharacterFacing, 0.0f));
  Load<CharacterFigure>(kCharacterFigure).Build(*go);
  go->AddComponent<engine::AnimPlayer>();
  auto* voice = go->AddComponent<engine::AudioSource>();
  voice->playOnAwake = false;
  voice->SetVolume(voiceVolume);
  auto* character = go->AddComponent<CharacterAnimController>();
  character->CharacterAudio = voice;
  character->KnockSpeedChangeEvent = channels.KnockSpeedChangeEvent;
  Load<KnockerSetup>(kKnockerSetup).ApplyTo(*character);

  Listen(*go, channels.TryKnockChannel, Call(character, &CharacterAnimController::TryKnock));
  Listen(*go, channels.TrySleepChannel, Call(character, &CharacterAnimController::Lazy));
  return character;
}

// The name card: a label on a background, on a world-space canvas over the character.
KnockerUI* BuildNameCard(MainSceneParts& parts, engine::GameObject& knockerObject) {
  engine::Scene& scene = parts.scene;
  engine::GameObject* canvasObject = scene.CreateGameObject<engine::RectTransform>("NameCardCanvas", knockerObject.transform());
  canvasObject->SetLayer(kUILayer);
  auto* rt = static_cast<engine::RectTransform*>(canvasObject->transform());
  rt->SetSizeDelta(kNameCardSize);
  canvasObject->transform()->SetPosition(kCharacterPosition + kNameCardOffset);
  canvasObject->transform()->SetLocalScale(Vector3::One() * kNameCardScale);
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::WorldSpace;

  engine::RectTransform* card = Stretched(scene, "NameCard", rt);
  card->gameObject()->AddComponent<engine::Image>()->SetColor(kNameCardBackground);
  TextOn(scene, card, "Name", "", kNameCardFontSize);
  auto* nameCard = card->gameObject()->AddComponent<TextWithBackground>();

  auto* ui = knockerObject.AddComponent<KnockerUI>();
  ui->canvas = canvas;
  ui->nameCardText = nameCard;
  return ui;
}

}  // namespace

void BuildKnocker(MainSceneParts& parts) {
  auto& channels = MainChannels::Get();
  engine::GameObject* knockerObject = parts.scene.CreateGameObject("Knocker");
  CharacterAnimController* character = BuildCharacter(parts, "Character", kCharacterPosition, 1.0f);
  character->KnockedGroundEvent = channels.KnockedGroundChannel;  // only the main figure counts
  parts.character = character;
  int copy = 0;
  for (Vector3 place : kShadowPlaces) {
    const std::string name = "ShadowCharacter" + std::to_string(++copy);
    parts.shadows.push_back(BuildCharacter(parts, name.c_str(), place, kShadowVoiceVolume));
  }

  KnockerUI* ui = BuildNameCard(parts, *knockerObject);
  auto* knocker = knockerObject->AddComponent<Knocker>();
  Load<KnockerSetup>(kKnockerSetup).ApplyTo(*knocker);
  knocker->ui = ui;
  knocker->animController = character;
  for (CharacterAnimController* shadow : parts.shadows) knocker->shadowAvatars.emplace_back(shadow);
  knocker->KnockSpeedChangeEvent = channels.KnockSpeedChangeEvent;
  knocker->SetKnockerNameEvent = channels.KnockerNameChannel;
  knocker->UpdateKnockerCountProgressEvent = channels.KnockProgressChannel;
  knocker->UpdateKnockerCountEvent = channels.KnockCountChannel;
  knocker->TryKnockEvent = channels.TryKnockChannel;
  knocker->TrySleepEvent = channels.TrySleepChannel;
  parts.knocker = knocker;

  Listen(*knockerObject, channels.KnockRequestChannel, Call(knocker, &Knocker::TryKnock));
  Listen(*knockerObject, channels.KnockedGroundChannel, Call(knocker, &Knocker::OnKnockGround));

  auto* manager = parts.scene.CreateGameObject("KnockerManager")->AddComponent<KnockerManager>();
  manager->defaultKnockerToDisplay = knocker;
}

}  // namespace scenes::main
