#pragma once
// What the main scene's sections share: the parts (the scene, the objects later sections hook
// into, the data assets the scene authors), the helpers the sections build with, the content
// paths, and the colours and sizes more than one section uses.
//
// World sizes are metres; UI sizes are reference pixels of a 1080 x 1920 portrait screen (the
// canvas scales them to the real screen).
#include <functional>
#include <memory>
#include <vector>

#include "Common/Animation/CharacterAnimController.h"
#include "Common/Utils/EventChannels/ScriptableObjects/VoidEventChannelSO.h"
#include "Common/Utils/TextSpawnerUtil.h"
#include "Objects/Knocker/Knocker.h"
#include "UI/GetUserTextInputDialog.h"
#include "UI/UIControl.h"
#include "UI/Widgets/ResourceCountPanel.h"
#include "UserData/MyPlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scenes/SceneKit.h"

// The main scene's builders: one per section, each in its own file (scenes/main/MainSections.h).
namespace scenes::main {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// The UI helpers every section builds with.
using kit::ButtonWithText;
using kit::Call;
using kit::kButtonFontSize;
using kit::kUILayer;
using kit::Load;
using kit::Placed;
using kit::Stretched;
using kit::TextOn;
using kit::UIElement;

// Content (resource paths under content/).
inline constexpr const char* kCharacterFigure = "Knocker/Character";
inline constexpr const char* kKnockerSetup = "Knocker/KnockerSetup";
inline constexpr const char* kCoinSetup = "Coins/CoinSetup";
inline constexpr const char* kFeatureList = "Features/GameFeatures";

// Colours and sizes of more than one section.
inline constexpr Color kPanelColor{0.1f, 0.1f, 0.12f, 0.9f};
inline constexpr Color kKnockButtonColor{0.85f, 0.2f, 0.15f, 1.0f};
inline constexpr Color kIdleButtonColor{0.3f, 0.5f, 0.75f, 1.0f};
inline constexpr Vector2 kCoinCounterSize{360.0f, 120.0f};

// What the sections share: the scene, the objects later sections hook into, and the data
// assets the scene authors (kept by the engine for the whole run, like the channels).
struct MainSceneParts {
  // A constructor, so that members added by each area need no entry in the builder's initialiser.
  explicit MainSceneParts(engine::Scene& s) : scene(s) {}

  engine::Scene& scene;
  engine::Camera* mainCamera = nullptr;
  engine::Camera* uiCamera = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::RectTransform* inGameUI = nullptr;
  UIControl* uiControl = nullptr;
  ResourceCountPanel* coinCounter = nullptr;
  GetUserTextInputDialog* nameDialog = nullptr;  // its text validator comes from the online area
  TextSpawnerUtil* textSpawner = nullptr;        // shared by the toasts and other floating texts
  engine::GameObject* table = nullptr;
  CharacterAnimController* character = nullptr;
  std::vector<CharacterAnimController*> shadows;
  Knocker* knocker = nullptr;  // its coin spawner comes from the coins area
  engine::Button* knockButton = nullptr;
  engine::Button* idleButton = nullptr;
  UserData::MyPlayerDataManager* playerData = nullptr;
  // The paid entries of the player's own words; they judge texts with the name dialog's validator.
  std::vector<GetUserTextInputDialog*> ownWordDialogs;

  // Keeps a data asset made by the builder alive for the run; returns a reference to it.
  template <class T>
  engine::Ref<T> Own(std::shared_ptr<T> asset) {
    return kit::Own(std::move(asset));
  }
};

// A void listener on go that calls response one frame after each raise of channel.
void Listen(engine::GameObject& go, const std::shared_ptr<VoidEventChannelSO>& channel, std::function<void()> response);

// A button named name in the column at the right edge of the in-game UI, slot places up from the
// bottom (the player's screens and own words take slots 0 to 3, the leaderboard the next).
engine::Button* SideButton(MainSceneParts& parts, const char* name, int slot, const char* text);

}  // namespace scenes::main
