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
#include <optional>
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
#include "engine/render/Sprite.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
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
// The reference screen the UI is laid out on: the canvas scales it to fit any screen (the other
// side gets the extra room), and the world camera keeps the width it shows at this shape.
inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;
inline constexpr int kButtonFontSize = 56;
inline constexpr int kTextFontSize = 44;
inline constexpr int kTitleFontSize = 64;

// The look every scene shares: light panels with dark text, saturated buttons with white
// captions outlined so they read on any colour, a dimming behind dialogs.
inline constexpr engine::Color kPanelColor{0.99f, 0.96f, 0.9f, 1.0f};
inline constexpr engine::Color kScreenColor{0.96f, 0.9f, 0.8f, 1.0f};
inline constexpr engine::Color kPanelTextColor{0.3f, 0.19f, 0.1f, 1.0f};
inline constexpr engine::Color kHintTextColor{0.5f, 0.4f, 0.3f, 1.0f};
inline constexpr engine::Color kBackdropColor{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr engine::Color kCaptionOutline{0.15f, 0.08f, 0.03f, 0.6f};
inline constexpr float kCaptionOutlineWidth = 3.0f;
inline constexpr engine::Color kBadgeColor{0.2f, 0.13f, 0.08f, 0.82f};  // counters and plates over the world
inline constexpr engine::Color kCloseButtonColor{0.62f, 0.55f, 0.5f, 1.0f};
inline constexpr engine::Color kBlueButtonColor{0.25f, 0.55f, 0.9f, 1.0f};
inline constexpr engine::Color kRedButtonColor{0.9f, 0.27f, 0.2f, 1.0f};
inline constexpr engine::Color kCoinColor{1.0f, 0.8f, 0.2f, 1.0f};

// The shapes the UI is drawn with, one texture for all (so they batch): a rounded rectangle
// (sliced: its corners keep their size), a disc and a coin.
struct UIShapes {
  engine::Ref<engine::Sprite> rounded;
  engine::Ref<engine::Sprite> disc;
  engine::Ref<engine::Sprite> coin;
};
// Made once per run and kept with the scene assets.
const UIShapes& Shapes();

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
  std::optional<UIShapes> shapes;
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
// The same in a colour (dark on the light panels).
engine::Label* TextOn(engine::Scene& scene, engine::Transform* parent, const char* name, std::string text, int fontSize,
                      engine::Color color);
// A rounded image of colour on rt; it takes presses (blocks what lies behind it) unless told not to.
engine::Image* Rounded(engine::RectTransform* rt, engine::Color color, bool takesPresses = true);
// A rounded image of colour with a button and an outlined white caption over it.
engine::Button* ButtonWithText(engine::Scene& scene, engine::RectTransform* rt, engine::Color color, std::string text);
// The same with a smaller second line under the caption (what the button costs).
engine::Button* ButtonWithText(engine::Scene& scene, engine::RectTransform* rt, engine::Color color, std::string text,
                               std::string note);
// A panel of size placed like Placed, drawn as a light rounded card, over a dimming that covers
// the whole screen and takes every press outside the card while the panel is shown (a modal
// panel). Its content goes on the returned rectangle.
engine::RectTransform* ModalPanel(engine::Scene& scene, const char* name, engine::Transform* parent, engine::Vector2 anchor,
                                  engine::Vector2 size, engine::Vector2 offset);
// A full-screen page (a screen of its own, such as the shop): opaque, taking every press, with a
// header row of the given title, the close button at its right that hides the page, and the
// coin counter at its left following the coin-total channel; returns the page and its counter.
struct Page {
  engine::RectTransform* root = nullptr;
  engine::Button* close = nullptr;
  ResourceCountPanel* counter = nullptr;
  // Below the header: where the page's content goes.
  engine::RectTransform* body = nullptr;
};
Page BuildPage(engine::Scene& scene, const char* name, engine::Transform* canvas, const char* title);
// The coin counter: a dark badge with a coin and the number; it follows the coin-total channel
// and gives a little punch each time the total rises. Returns the counter (its coin is
// CoinMark(counter)).
ResourceCountPanel* BuildCoinCounter(engine::Scene& scene, engine::RectTransform* rt);
engine::RectTransform* CoinMark(ResourceCountPanel* counter);
// A small coin drawn on rt.
engine::Image* CoinIcon(engine::RectTransform* rt);
// A tan rounded field with dark text of fontSize on rt, a hint while empty and a caret while
// focused, typed into by the player.
engine::InputField* InputFieldOn(engine::Scene& scene, engine::RectTransform* rt, int fontSize);
// A template whose root is a UI element (on the UI layer) of size.
std::shared_ptr<engine::Prefab> UITemplate(std::string name, engine::Vector2 size,
                                           std::function<void(engine::GameObject& root)> build);

// A box of size at position (local to parent): the unit cube scaled, in colour, without a collider.
engine::GameObject* Box(engine::Scene& scene, const char* name, engine::Vector3 position, engine::Vector3 size,
                        engine::Color color, engine::Transform* parent = nullptr);
// The world camera "Main Camera" (tagged MainCamera) at position looking at lookAt: perspective,
// 40 degrees (widened on screens narrower than the reference, so the width seen stays),
// drawing everything but the UI layer.
engine::Camera* BuildWorldCamera(engine::Scene& scene, engine::Vector3 position, engine::Vector3 lookAt);
// The UI camera: orthographic, after the world camera, drawing the UI layer over it.
engine::Camera* BuildUICamera(engine::Scene& scene);
// The screen canvas "Canvas", drawn by uiCamera, scaled from the reference width.
engine::Canvas* BuildScreenCanvas(engine::Scene& scene, engine::Camera* uiCamera);
// The toast log over canvas and the floating-text spawner it uses, which other floating texts
// may share; returns the spawner. Toasts show on a dark plate in the band under the header
// (kToastBandTop from the top edge), newest at the bottom: each new one lifts the others, and a
// third ends the oldest, so that the two rows stay clear of the header above them.
inline constexpr float kToastBandTop = 330.0f;
inline constexpr int kToastRows = 2;
TextSpawnerUtil* BuildToasts(engine::Scene& scene, engine::RectTransform* canvas);

// The coin counter follows the coin-total channel (CoinUpdatedChannel), also while hidden.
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
