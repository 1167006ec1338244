#pragma once
// SceneKit: what every scene builder shares: the UI layer, UI elements placed by anchor, labels,
// buttons with a caption and input fields, member calls that stop with their target, content
// loading, the player object with the player-data manager (the same economy in every scene, so
// the record a scene saves is the record the next one loads), and the panels that no code of
// the game calls (a dialogue, a sound grid, an editable text list) with their templates.
//
// UI sizes are reference pixels of a 1080 x 1920 portrait screen (the canvas scales them).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Item/ScriptableObjects/ItemDatabaseSO.h"
#include "Common/Utils/TextSpawnerUtil.h"
#include "Player/MyPlayerController.h"
#include "UI/Widgets/ResourceCountPanel.h"
#include "UserData/MyPlayerDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Module.h"
#include "engine/core/Object.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

class DialogueControl;
class SoundPanel;
class TextConfigger;

namespace scenes::kit {

// Layers: the UI camera draws only the UI layer, the world camera everything else.
inline constexpr int kUILayer = 5;
inline constexpr int kUILayerMask = 1 << kUILayer;
inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr int kButtonFontSize = 56;

// Calls method on target while target lives (responses never reach a destroyed object).
template <class T, class... A>
std::function<void(A...)> Call(T* target, void (T::*method)(A...)) {
  return [ref = engine::Ref<T>(target), method](A... args) {
    if (ref) (ref.Get()->*method)(args...);
  };
}

// The data assets the scene builders author (templates, sprites, channels of one scene), kept by
// the engine for the whole run like channel assets.
class SceneAssets : public engine::Module {
 public:
  std::vector<std::shared_ptr<engine::Asset>> assets;
};
// Keeps asset alive for the run; returns a reference to it.
template <class T>
engine::Ref<T> Own(std::shared_ptr<T> asset) {
  engine::Ref<T> ref(asset.get());
  engine::Engine::Instance().GetModule<SceneAssets>().assets.push_back(std::move(asset));
  return ref;
}

// Authored content by resource path; a missing one stops the scene build.
template <class T>
T& Load(const char* path) {
  engine::Ref<T> asset = engine::Resources::Load<T>(path);
  if (!asset) throw engine::IOError(std::string("scene: the content \"") + path + "\" cannot be loaded");
  return *asset.Get();
}

engine::RectTransform* UIElement(engine::Scene& scene, const char* name, engine::Transform* parent);
// An element of size placed by its pivot at offset from the anchor point (both in 0..1 of the
// parent).
engine::RectTransform* Placed(engine::Scene& scene, const char* name, engine::Transform* parent, engine::Vector2 anchor,
                              engine::Vector2 size, engine::Vector2 offset);
// An element covering its parent.
engine::RectTransform* Stretched(engine::Scene& scene, const char* name, engine::Transform* parent);
engine::Label* TextOn(engine::Scene& scene, engine::Transform* parent, const char* name, std::string text, int fontSize);
// An image of colour with a button and a caption over it.
engine::Button* ButtonWithText(engine::Scene& scene, engine::RectTransform* rt, engine::Color color, std::string text);
// A light field with dark text of fontSize on rt, typed into by the player.
engine::InputField* InputFieldOn(engine::Scene& scene, engine::RectTransform* rt, int fontSize);
// A template whose root is a UI element (on the UI layer) of size.
std::shared_ptr<engine::Prefab> UITemplate(std::string name, engine::Vector2 size,
                                           std::function<void(engine::GameObject& root)> build);

// A box of size at position (local to parent): the unit cube scaled, in colour, without a collider.
engine::GameObject* Box(engine::Scene& scene, const char* name, engine::Vector3 position, engine::Vector3 size,
                        engine::Color color, engine::Transform* parent = nullptr);
// The world camera "Main Camera" (tagged MainCamera) at position looking at lookAt: perspective,
// 40 degrees, drawing everything but the UI layer.
engine::Camera* BuildWorldCamera(engine::Scene& scene, engine::Vector3 position, engine::Vector3 lookAt);
// The UI camera: orthographic, after the world camera, drawing the UI layer over it.
engine::Camera* BuildUICamera(engine::Scene& scene);
// The screen canvas "Canvas", drawn by uiCamera, scaled from the reference width.
engine::Canvas* BuildScreenCanvas(engine::Scene& scene, engine::Camera* uiCamera);
// The toast log over canvas (toasts rise from its upper middle) and the floating-text spawner it
// uses, which other floating texts may share; returns the spawner.
TextSpawnerUtil* BuildToasts(engine::Scene& scene, engine::RectTransform* canvas);

// The coin counter follows the coin-total channel (CoinUpdatedChannel).
void FollowCoinTotal(ResourceCountPanel* counter);

// The player object "Player": its controller with the wallet, the shop (with the authored shop
// updates) and the inventory of the player's words.
Player::MyPlayerController* BuildPlayer(engine::Scene& scene, const Common::Item::ScriptableObjects::ItemDatabaseSO& catalogue);
// The player-data manager over player, with the authored defaults and the coin and ready
// channels.
UserData::MyPlayerDataManager* BuildPlayerDataManager(engine::Scene& scene, Player::MyPlayerController* player,
                                                      engine::Ref<Common::Item::ScriptableObjects::ItemDatabaseSO> catalogue);

// Panels without code callers: a scene places one with one call and wires what opens it and
// what its events do. Each is laid out inside the rectangle rt it is built on.
//
// A sound grid's button: a square of colour whose opacity marks the choice (a little
// transparent until the first one), with its SoundButton.
std::shared_ptr<engine::Prefab> SoundButtonTemplate();
// A text list's row: the text ("Item Text") and its remove button ("Remove Button").
std::shared_ptr<engine::Prefab> TextRowTemplate();
// A text list's last row: an input field ("Input Field") and an add button ("Add Button").
std::shared_ptr<engine::Prefab> TextInputRowTemplate();
// A grid of sound buttons on rt, one per clip, made before the panel's first frame.
SoundPanel* BuildSoundPanel(engine::Scene& scene, engine::RectTransform* rt,
                            std::vector<engine::Ref<engine::AudioClip>> sounds);
// A scrolling list of texts on rt, a row each, then the input row; rows built before the
// list's first frame.
TextConfigger* BuildTextList(engine::Scene& scene, engine::RectTransform* rt, std::vector<std::string> texts);
// A dialogue on rt: the prompt panel ("PromptPanel") showing prompt in the upper half, the reply
// panel ("ReplyPanel": an input field and its confirm button) below it; both hidden.
DialogueControl* BuildDialogue(engine::Scene& scene, engine::RectTransform* rt, std::string prompt);

}  // namespace scenes::kit
