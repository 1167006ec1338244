/*
 * Builds the objects that scenes are assembled from: cameras, the screen canvas, widgets, whole
 * pages, row templates, and the player with its data manager. Nearly all UI goes through
 * UIElement, then Placed or Stretched, which fix the rectangle before components are added to it.
 * Backgrounds, buttons and coin marks draw sprites cut from one texture that Shapes makes on first
 * use and keeps in SceneAssets. Coin counters and the player-data manager are tied together by the
 * channels of MainChannels, not by pointers to each other.
 */
#include "scenes/SceneKit.h"

#include <algorithm>
#include <cmath>

#include "Common/CurrencySystem/CurrencyController.h"
#include "Common/Shop/MonoBehaviors/ShopController.h"
#include "Common/Utils/EventChannels/Scripts/IntEventChannelListener.h"
#include "Common/Utils/ScreenLogger.h"
#include "Objects/Items/EconomyContent.h"
#include "Player/PlayerData/MyInventoryController.h"
#include "UI/DialogueControl.h"
#include "UI/SoundButton.h"
#include "UI/SoundPanel.h"
#include "UI/TextConfigger.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FloatingTextTemplate.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/tween/Tween.h"
#include "scenes/MainChannels.h"

namespace scenes::kit {

using Common::Item::ScriptableObjects::ItemCategory;
using Common::Item::ScriptableObjects::ItemDatabaseSO;

namespace {

// Category asset names of the catalogue (content/Items/ItemDatabase.json).
constexpr const char* kCallMeCategory = "CallMe";
constexpr const char* kSentenceCategory = "Sentence";

// Returns the first category whose asset name matches exactly, skipping empty entries. Without a
// match the result is null, and BuildPlayer passes that null on to the inventory, so a category
// renamed in the catalogue must be renamed in the constants above too.
engine::Ref<ItemCategory> CategoryNamed(const ItemDatabaseSO& catalogue, const std::string& name) {
  for (const auto& category : catalogue.ItemCategories)
    if (category && category->name() == name) return category;
  return nullptr;
}

}  // namespace

// The object is created with a RectTransform, which is what makes the cast below valid. The layer
// decides which camera draws the element: the UI camera shows only this layer and the world camera
// leaves it out.
engine::RectTransform* UIElement(engine::Scene& scene, const char* name, engine::Transform* parent) {
  engine::GameObject* go = scene.CreateGameObject<engine::RectTransform>(name, parent);
  go->SetLayer(kUILayer);
  return static_cast<engine::RectTransform*>(go->transform());
}

// One point serves as both anchors and as the pivot, so size is the real size and offset is
// measured between matching points of parent and element. With anchor {1, 1} and offset {-40, -40}
// the element's top right corner lies 40 units left of and below the parent's top right corner.
engine::RectTransform* Placed(engine::Scene& scene, const char* name, engine::Transform* parent, engine::Vector2 anchor,
                              engine::Vector2 size, engine::Vector2 offset) {
  engine::RectTransform* rt = UIElement(scene, name, parent);
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(offset);
  return rt;
}

// With the anchors on the parent's opposite corners, the size delta is the difference from the
// parent's size. Zero therefore fills the parent and follows its later changes of size; callers
// inset or enlarge the element with SetOffsetMin and SetOffsetMax.
engine::RectTransform* Stretched(engine::Scene& scene, const char* name, engine::Transform* parent) {
  engine::RectTransform* rt = UIElement(scene, name, parent);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});  // a new element sits at its parent's pivot, not its centre
  return rt;
}

// The label gets its own child object that fills the parent, so one parent can carry several
// texts. Callers that need a smaller text area change the anchors or offsets of the returned
// label's rectangle.
engine::Label* TextOn(engine::Scene& scene, engine::Transform* parent, const char* name, std::string text, int fontSize) {
  auto* label = Stretched(scene, name, parent)->gameObject()->AddComponent<engine::Label>();
  label->SetText(std::move(text));
  label->fontSize = fontSize;
  return label;
}

engine::Label* TextOn(engine::Scene& scene, engine::Transform* parent, const char* name, std::string text, int fontSize,
                      engine::Color color) {
  engine::Label* label = TextOn(scene, parent, name, std::move(text), fontSize);
  label->SetColor(color);
  return label;
}

namespace {

// Coverage of a pixel by a disc of radius r around c (anti-aliased over one pixel).
float DiscCoverage(float x, float y, engine::Vector2 c, float r) {
  // The edge is a ramp one pixel wide centred on the radius. For r = 30, a pixel centre at
  // distance 29 gives 1, one at 30 gives 0.5 and one at 30.5 gives 0.
  const float d = std::sqrt((x - c.x) * (x - c.x) + (y - c.y) * (y - c.y));
  return std::clamp(r - d + 0.5f, 0.0f, 1.0f);
}

// The shapes' texture: a rounded square at the lower left (64 px, corners of 28), a coin beside
// it (64 px) and a disc at the right (128 px); white but for the coin, transparent around them.
std::shared_ptr<engine::Texture2D> ShapesTexture() {
  constexpr int kWidth = 256, kHeight = 128;
  constexpr float kCorner = 28.0f;
  auto texture = std::make_shared<engine::Texture2D>(kWidth, kHeight, "UIShapes");
  // The fill is white with zero alpha, not black, so blending across a shape's edge brings in no
  // dark fringe. Only the area above the square and the coin keeps it; the loops below write the
  // rest.
  texture->Fill({1, 1, 1, 0});
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Distances are taken from the pixel's centre, hence the half. Clamping to 28..36 then
      // leaves points in the middle unchanged and pulls those near an edge or corner to the inner
      // square.
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      // The nearest point of the inner square whose grown edge is the rounded square.
      const engine::Vector2 inner{std::clamp(px, kCorner, 64.0f - kCorner), std::clamp(py, kCorner, 64.0f - kCorner)};
      // The pixel (32, 0) has its inner point at (32.5, 28), a distance of 27.5, and is fully
      // covered, so straight sides reach the cell's edge. The corner pixel (0, 0) is about 38.9
      // away from (28, 28) and stays transparent.
      texture->SetPixel(x, y, {1, 1, 1, DiscCoverage(px, py, inner, kCorner)});
    }
  const engine::Color rim{0.86f, 0.56f, 0.08f, 1.0f}, face{1.0f, 0.84f, 0.3f, 1.0f}, mark{0.93f, 0.68f, 0.14f, 1.0f};
  for (int y = 0; y < 64; ++y)
    for (int x = 64; x < 128; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      const engine::Vector2 c{96.0f, 32.0f};
      // The two discs make the coin's layers: outer is its silhouette, and inner turns the rim
      // colour into the face colour. A pixel 28 from the centre is covered by outer only and so
      // shows the rim.
      const float outer = DiscCoverage(px, py, c, 30.0f), inner = DiscCoverage(px, py, c, 25.0f);
      // A disc of 16 minus a disc of 12 leaves a ring. At distance 14 the first factor is 1 and
      // the second is 1 - 0, so the mark colour shows in full; at the centre the second factor is
      // 0.
      const float ring = DiscCoverage(px, py, c, 16.0f) * (1.0f - DiscCoverage(px, py, c, 12.0f));
      engine::Color col = engine::Color::Lerp(rim, face, inner);
      col = engine::Color::Lerp(col, mark, ring);
      // The silhouette goes into alpha last, because the colours blended above are all opaque and
      // would leave the corners of the coin's cell filled.
      col.a = outer;
      texture->SetPixel(x, y, col);
    }
  // The radius of 62 in a 128-pixel cell leaves two pixels free on each side, so the soft edge
  // stays inside the sprite's rectangle.
  for (int y = 0; y < 128; ++y)
    for (int x = 128; x < 256; ++x)
      texture->SetPixel(x, y, {1, 1, 1, DiscCoverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, {192.0f, 64.0f}, 62.0f)});
  return texture;
}

// The pixels per unit of the rounded square: its 28-pixel corners stay 14 screen pixels.
constexpr float kRoundedPixelsPerUnit = 200.0f;

}  // namespace

const UIShapes& Shapes() {
  // The sprites are made once and every later call returns the stored set. The reference points
  // into the SceneAssets module, so callers should use it at once or copy the sprite they need, as
  // Rounded does, instead of keeping the reference.
  SceneAssets& assets = engine::Engine::Instance().GetModule<SceneAssets>();
  if (assets.shapes) return *assets.shapes;
  const std::shared_ptr<engine::Texture2D> texture = ShapesTexture();
  auto rounded = engine::Sprite::Create(texture, engine::Rect(0, 0, 64, 64), {0.5f, 0.5f}, kRoundedPixelsPerUnit);
  // Borders of 28 on a 64-pixel sprite leave a middle of 8 pixels to stretch. They must match the
  // corner radius in ShapesTexture, or part of the curve would stretch too.
  rounded->SetBorder({28, 28, 28, 28});
  UIShapes shapes;
  shapes.rounded = Own(std::move(rounded));
  shapes.coin = Own(engine::Sprite::Create(texture, engine::Rect(64, 0, 64, 64), {0.5f, 0.5f}));
  shapes.disc = Own(engine::Sprite::Create(texture, engine::Rect(128, 0, 128, 128), {0.5f, 0.5f}));
  assets.shapes = shapes;
  return *assets.shapes;
}

// Adds the Image to rt itself, so rt should not already carry one. Pass false for takesPresses
// when the plate is only decoration, so that it does not catch presses meant for something behind
// it.
engine::Image* Rounded(engine::RectTransform* rt, engine::Color color, bool takesPresses) {
  auto* image = rt->gameObject()->AddComponent<engine::Image>();
  image->SetSprite(Shapes().rounded);
  // Slicing keeps the corners at a fixed size while the middle stretches, which lets one small
  // sprite serve plates of all proportions.
  image->type = engine::Image::Type::Sliced;
  image->SetColor(color);
  image->raycastTarget = takesPresses;
  return image;
}

namespace {

void Outline(engine::Label* label) {
  label->outlineColor = kCaptionOutline;
  label->outlineWidth = kCaptionOutlineWidth;
}

}  // namespace

engine::Button* ButtonWithText(engine::Scene& scene, engine::RectTransform* rt, engine::Color color, std::string text) {
  Rounded(rt, color);
  auto* button = rt->gameObject()->AddComponent<engine::Button>();
  Outline(TextOn(scene, rt, "Text", std::move(text), kButtonFontSize));
  return button;
}

engine::Button* ButtonWithText(engine::Scene& scene, engine::RectTransform* rt, engine::Color color, std::string text,
                               std::string note) {
  constexpr int kNoteFontSize = 36;
  constexpr float kNoteShare = 0.36f;  // of the button's height, at its bottom
  Rounded(rt, color);
  auto* button = rt->gameObject()->AddComponent<engine::Button>();
  engine::Label* caption = TextOn(scene, rt, "Text", std::move(text), kButtonFontSize - 4);
  // Only the anchors change, and the zero size delta from Stretched stays, so the text areas are
  // shares of the button's height. The caption covers 0.30 to 1 and the note 0.04 to 0.40. The
  // bands overlap by a tenth of the height, so larger fonts here can make the two texts touch.
  static_cast<engine::RectTransform*>(caption->transform())->SetAnchors({0, kNoteShare - 0.06f}, {1, 1});
  Outline(caption);
  engine::Label* small = TextOn(scene, rt, "Note", std::move(note), kNoteFontSize);
  static_cast<engine::RectTransform*>(small->transform())->SetAnchors({0, 0.04f}, {1, kNoteShare + 0.04f});
  Outline(small);
  return button;
}

engine::RectTransform* ModalPanel(engine::Scene& scene, const char* name, engine::Transform* parent, engine::Vector2 anchor,
                                  engine::Vector2 size, engine::Vector2 offset) {
  constexpr float kReach = 8000.0f;  // beyond any screen, whatever the panel's place
  engine::RectTransform* root = Placed(scene, name, parent, anchor, size, offset);
  // The backdrop is a child of the panel, so hiding or destroying root takes it along. It is
  // created before the card so that it lies behind it.
  engine::RectTransform* backdrop = Stretched(scene, "Backdrop", root);
  backdrop->SetOffsetMin({-kReach, -kReach});
  backdrop->SetOffsetMax({kReach, kReach});
  backdrop->gameObject()->AddComponent<engine::Image>()->SetColor(kBackdropColor);
  Rounded(Stretched(scene, "Card", root), kPanelColor);
  return root;
}

engine::Image* CoinIcon(engine::RectTransform* rt) {
  auto* image = rt->gameObject()->AddComponent<engine::Image>();
  image->SetSprite(Shapes().coin);
  image->raycastTarget = false;
  return image;
}

ResourceCountPanel* BuildCoinCounter(engine::Scene& scene, engine::RectTransform* rt) {
  constexpr float kInset = 14.0f;
  constexpr int kCountFontSize = 60;
  constexpr float kPunch = 0.15f;
  constexpr float kPunchTime = 0.25f;
  Rounded(rt, kBadgeColor, false);
  // The layout is computed from the height at this moment, so rt must have its final size before
  // the call. For the page's 340 by 110 counter, mark is 110 - 28 = 82, the coin's centre is 14 +
  // 41 = 55 from the left, and the number starts at 82 + 28 = 110, which leaves it 216 units.
  const float height = rt->rect().height;
  const float mark = height - 2 * kInset;
  // Centred on its pivot: coins fly to a rectangle's pivot.
  engine::RectTransform* coin = Placed(scene, "CoinMark", rt, {0, 0.5f}, {mark, mark}, {kInset + mark / 2, 0});
  // Placed gave the mark its anchor as pivot, the middle of its left side. Moving the pivot to the
  // centre shifts the square left by half its width, which is why the offset above already
  // includes mark / 2.
  coin->SetPivot({0.5f, 0.5f});
  CoinIcon(coin);
  auto* counter = rt->gameObject()->AddComponent<ResourceCountPanel>();
  engine::Label* count = TextOn(scene, rt, "Count", "0", kCountFontSize);
  auto* countRect = static_cast<engine::RectTransform*>(count->transform());
  countRect->SetOffsetMin({mark + 2 * kInset, 0});
  countRect->SetOffsetMax({-kInset, 0});
  Outline(count);
  counter->countText = count;
  FollowCoinTotal(counter);
  // A rise of the total (a coin arrived, a reward) punches the shown counter; a fall does not.
  auto last = std::make_shared<std::optional<int>>();
  // The previous total sits in a shared optional, so it survives from one event to the next. The
  // first event finds it empty and never punches: totals of 100, 105, 90 and 95 punch at 105 and
  // at 95 only.
  MainChannels::Get().CoinUpdatedChannel->OnEventRaised.AddKeyed(
      counter, [target = engine::Ref<engine::Transform>(rt), last](int total) {
        // The comparison must come before the new total is stored. Storing happens ahead of the
        // visibility test below, so a rise that came while the counter was hidden is not punched
        // later, when the next event finds it visible.
        const bool rose = last->has_value() && total > **last;
        *last = total;
        if (!rose || !target || !target->gameObject()->activeInHierarchy()) return;
        // Coins can arrive faster than a punch lasts. Stopping the running one and restoring the
        // scale makes each punch start from full size; otherwise an interrupted one could leave
        // the counter enlarged.
        engine::Tween::KillAll(target.Get());
        target->SetLocalScale(engine::Vector3::One());
        engine::Tween::PunchScale(target.Get(), engine::Vector3::One() * kPunch, kPunchTime, 1, 1.0f);
      });
  return counter;
}

// Finds the mark by the name BuildCoinCounter gives it, among direct children only. Renaming it
// there or nesting it deeper makes this return null.
engine::RectTransform* CoinMark(ResourceCountPanel* counter) {
  for (engine::Transform* child : counter->transform()->children())
    if (child->gameObject()->name() == "CoinMark") return static_cast<engine::RectTransform*>(child);
  return nullptr;
}

// The header comes before the counter and the close button, which are its siblings and must lie
// over it. The page is left active, so a caller that wants it closed at first has to hide
// page.root itself.
Page BuildPage(engine::Scene& scene, const char* name, engine::Transform* canvas, const char* title) {
  constexpr float kHeaderHeight = 190.0f;
  constexpr engine::Color kHeaderColor{0.95f, 0.55f, 0.2f, 1.0f};
  constexpr engine::Vector2 kCounterSize{340.0f, 110.0f};
  constexpr engine::Vector2 kCloseSize{180.0f, 110.0f};
  constexpr float kMargin = 40.0f;
  constexpr float kBodyTop = 380.0f;    // below the toast band (kToastBandTop and its rows)
  constexpr float kBodyBottom = 130.0f;  // above the banner's strip
  Page page;
  page.root = Stretched(scene, name, canvas);
  page.root->gameObject()->AddComponent<engine::Image>()->SetColor(kScreenColor);
  engine::RectTransform* header = Placed(scene, "Header", page.root, {0.5f, 1}, {0, kHeaderHeight}, {0, 0});
  // Placed gave the header a single anchor point at the top centre. Spreading the anchors along
  // the top edge turns the width of 0 into the full width of the page, and the pivot kept from
  // Placed makes the header hang down from that edge.
  header->SetAnchors({0, 1}, {1, 1});
  header->SetSizeDelta({0, kHeaderHeight});
  header->gameObject()->AddComponent<engine::Image>()->SetColor(kHeaderColor);
  engine::Label* heading = TextOn(scene, header, "Title", title, kTitleFontSize);
  Outline(heading);
  page.counter = BuildCoinCounter(scene, Placed(scene, "CoinCount", page.root, {0, 1}, kCounterSize, {kMargin, -kMargin}));
  const std::string closeName = std::string(name) + "CloseButton";
  page.close = ButtonWithText(scene, Placed(scene, closeName.c_str(), page.root, {1, 1}, kCloseSize, {-kMargin, -kMargin}),
                              kCloseButtonColor, "关闭");
  // Closing only deactivates the page, so its contents and its counter's subscription remain for
  // the next opening. The handler holds a Ref and tests it, because the page may be gone when it
  // runs.
  page.close->onClick.AddPersistentListener([screen = engine::Ref<engine::GameObject>(page.root->gameObject())] {
    if (screen) screen->SetActive(false);
  });
  page.body = Stretched(scene, "Body", page.root);
  // The body is inset by 40 on both sides, 130 at the bottom and 380 at the top, so it is always
  // 510 units shorter than the page. Callers should lay out their content inside it, not in
  // page.root.
  page.body->SetOffsetMin({kMargin, kBodyBottom});
  page.body->SetOffsetMax({-kMargin, -kBodyTop});
  return page;
}

engine::InputField* InputFieldOn(engine::Scene& scene, engine::RectTransform* rt, int fontSize) {
  constexpr engine::Color kFieldColor{0.91f, 0.86f, 0.77f, 1.0f};
  constexpr engine::Color kFieldTextColor{0.18f, 0.11f, 0.05f, 1.0f};
  constexpr float kPadding = 28.0f;
  constexpr float kCaretWidth = 5.0f;
  Rounded(rt, kFieldColor);
  auto* field = rt->gameObject()->AddComponent<engine::InputField>();
  // The two labels share one rectangle, font size and alignment, so the hint stands exactly where
  // typed text will appear. They differ only in colour, in starting text and in the field
  // reference that receives them.
  for (const char* name : {"Placeholder", "Text"}) {
    engine::Label* label = TextOn(scene, rt, name, "", fontSize);
    auto* labelRect = static_cast<engine::RectTransform*>(label->transform());
    labelRect->SetOffsetMin({kPadding, 0});
    labelRect->SetOffsetMax({-kPadding, 0});
    label->alignment = engine::TextAnchor::MiddleLeft;
    // Without wrapping, a long entry stays on one line instead of breaking into rows taller than
    // the field.
    label->wrap = false;
    if (std::string(name) == "Placeholder") {
      label->SetText("点这里输入");
      label->SetColor(kHintTextColor);
      field->placeholder = engine::Ref<engine::Graphic>(label);
    } else {
      label->SetColor(kFieldTextColor);
      field->textComponent = engine::Ref<engine::Label>(label);
    }
  }
  const float caretHeight = static_cast<float>(fontSize) * 1.3f;
  // The caret is a child of the text label and starts at the middle of its left side, so it can be
  // built only after the loop has set textComponent. At font size 44 it is 57.2 units high.
  engine::RectTransform* caretRect = Placed(scene, "Caret", field->textComponent->rectTransform(), {0, 0.5f}, {kCaretWidth, caretHeight}, {0, 0});
  auto* caret = caretRect->gameObject()->AddComponent<engine::Image>();
  caret->SetColor(kFieldTextColor);
  caret->raycastTarget = false;
  field->caret = engine::Ref<engine::Graphic>(caret);
  return field;
}

std::shared_ptr<engine::Prefab> UITemplate(std::string name, engine::Vector2 size,
                                           std::function<void(engine::GameObject& root)> build) {
  // The prefab keeps this function after the call has returned, so size and build are captured by
  // value, and a build function passed in must not refer to the caller's locals either. RootOn
  // gives the root the RectTransform that the cast inside relies on.
  return std::make_shared<engine::Prefab>(
      std::move(name),
      [size, build = std::move(build)](engine::GameObject& root) {
        root.SetLayer(kUILayer);
        static_cast<engine::RectTransform*>(root.transform())->SetSizeDelta(size);
        build(root);
      },
      engine::Prefab::RootOn<engine::RectTransform>{});
}

// Position and size are local to parent. The size is applied as the scale of a cube mesh, so
// anything parented to the box is stretched with it.
engine::GameObject* Box(engine::Scene& scene, const char* name, engine::Vector3 position, engine::Vector3 size,
                        engine::Color color, engine::Transform* parent) {
  engine::GameObject* go = scene.CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalScale(size);
  go->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::Primitive(engine::PrimitiveType::Cube);
  go->AddComponent<engine::MeshRenderer>()->material().SetColor(color);
  return go;
}

engine::Camera* BuildWorldCamera(engine::Scene& scene, engine::Vector3 position, engine::Vector3 lookAt) {
  constexpr float kFieldOfView = 40.0f;
  constexpr float kNear = 0.05f;
  constexpr float kFar = 20.0f;
  engine::GameObject* world = scene.CreateGameObject("Main Camera");
  world->SetTag("MainCamera");
  world->transform()->SetPosition(position);
  // The direction is worked out from where the camera stands, so the position must be set first.
  world->transform()->LookAt(lookAt);
  auto* camera = world->AddComponent<engine::Camera>();
  camera->fieldOfView = kFieldOfView;
  camera->nearClipPlane = kNear;
  camera->farClipPlane = kFar;
  // Leaving out the UI layer keeps the canvas, which stands in the world in front of its own
  // camera, from being drawn a second time by this one.
  camera->cullingMask = ~kUILayerMask;
  camera->narrowestAspect = kReferenceWidth / kReferenceHeight;  // a taller screen shows more, never less width
  return camera;
}

engine::Camera* BuildUICamera(engine::Scene& scene) {
  constexpr float kUICameraDepth = 1.0f;
  engine::GameObject* ui = scene.CreateGameObject("UI Camera");
  ui->SetLayer(kUILayer);
  auto* camera = ui->AddComponent<engine::Camera>();
  camera->orthographic = true;
  // The higher depth draws this camera after the world camera, and clearing only the depth buffer
  // keeps the world's picture behind the UI while nothing in the world can hide it.
  camera->depth = kUICameraDepth;
  camera->clearFlags = engine::CameraClearFlags::Depth;
  camera->cullingMask = kUILayerMask;
  return camera;
}

engine::Canvas* BuildScreenCanvas(engine::Scene& scene, engine::Camera* uiCamera) {
  // The canvas stands half a metre in front of the UI camera: a coin flying to the counter ends
  // where the world camera sees the counter at that depth, in front of the table and the
  // character, and well inside both cameras' clip ranges.
  constexpr float kPlaneDistance = 0.5f;
  engine::GameObject* canvasObject = scene.CreateGameObject<engine::RectTransform>("Canvas");
  canvasObject->SetLayer(kUILayer);
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = uiCamera;
  canvas->planeDistance = kPlaneDistance;
  canvas->referenceResolution = {kReferenceWidth, kReferenceHeight};
  // The smaller ratio is used so that the whole reference area fits in both directions. A screen
  // twice the reference width but 1.5 times its height gets 1.5, with the spare width left over.
  // The factor is read from the screen once, when the canvas is built.
  canvas->SetScaleFactor(std::min(static_cast<float>(engine::Screen::width()) / kReferenceWidth,
                                  static_cast<float>(engine::Screen::height()) / kReferenceHeight));
  return canvas;
}

TextSpawnerUtil* BuildToasts(engine::Scene& scene, engine::RectTransform* canvas) {
  // The spawner is shared with other floating texts (each user sets its own anchor and parent
  // before spawning).
  constexpr int kToastFontSize = 42;
  constexpr engine::Vector2 kToastSize{1000.0f, 76.0f};
  constexpr engine::Color kToastPlate{0.12f, 0.08f, 0.05f, 0.86f};
  auto toastTemplate = std::make_shared<engine::FloatingTextTemplate>("Toast");
  toastTemplate->fontSize = kToastFontSize;
  toastTemplate->size = kToastSize;
  toastTemplate->anchor = {0.5f, 1.0f};
  toastTemplate->lifetime = 2.2f;
  toastTemplate->riseSpeed = 6.0f;
  toastTemplate->keepApart = true;
  toastTemplate->spacing = 6.0f;
  toastTemplate->maxStacked = kToastRows;
  toastTemplate->plateColor = kToastPlate;
  toastTemplate->plateSprite = Shapes().rounded;
  toastTemplate->platePadding = 30.0f;
  auto* spawner = scene.CreateGameObject("TextSpawner")->AddComponent<TextSpawnerUtil>();
  auto* logger = scene.CreateGameObject("ScreenLogger")->AddComponent<ScreenLogger>();
  logger->textPrefab = Own(std::move(toastTemplate));
  // The anchor is a point without size at the top centre of the canvas, kToastBandTop below the
  // edge. Pages start their body lower than this band, so moving it or adding rows means checking
  // kBodyTop in BuildPage.
  logger->textSpawnTransform = Placed(scene, "ToastAnchor", canvas, {0.5f, 1.0f}, {0, 0}, {0, -kToastBandTop});
  logger->canvas = canvas;
  logger->textSpawner = spawner;
  return spawner;
}

void FollowCoinTotal(ResourceCountPanel* counter) {
  // Keyed by the counter, not through a listener component: a hidden screen's counter keeps
  // the total too, so it is right the moment the screen opens.
  MainChannels::Get().CoinUpdatedChannel->OnEventRaised.AddKeyed(counter, Call(counter, &ResourceCountPanel::UpdateCount));
}

// The player and its three controllers share one object. The player is added first and its
// references are filled in afterwards, so nothing may use them until this function has returned.
Player::MyPlayerController* BuildPlayer(engine::Scene& scene, const ItemDatabaseSO& catalogue) {
  engine::GameObject* playerObject = scene.CreateGameObject("Player");
  auto* player = playerObject->AddComponent<Player::MyPlayerController>();
  player->currency = engine::Ref<Common::CurrencySystem::CurrencyController>(
      playerObject->AddComponent<Common::CurrencySystem::CurrencyController>());
  auto* shop = playerObject->AddComponent<Common::Shop::MonoBehaviors::ShopController>();
  shop->ShopUpdatesDataFolder = Objects::Items::EconomyContent::kShopUpdatesFolder;
  player->shop = engine::Ref<Common::Shop::MonoBehaviors::ShopController>(shop);
  auto* inventory = playerObject->AddComponent<Player::PlayerData::MyInventoryController>();
  inventory->callMeCategory = CategoryNamed(catalogue, kCallMeCategory);
  inventory->sentenceCategory = CategoryNamed(catalogue, kSentenceCategory);
  player->inventory = engine::Ref<Player::PlayerData::MyInventoryController>(inventory);
  return player;
}

UserData::MyPlayerDataManager* BuildPlayerDataManager(engine::Scene& scene, Player::MyPlayerController* player,
                                                      engine::Ref<ItemDatabaseSO> catalogue) {
  MainChannels& channels = MainChannels::Get();
  auto* manager = scene.CreateGameObject("PlayerDataManager")->AddComponent<UserData::MyPlayerDataManager>();
  manager->playerControl = engine::Ref<Player::MyPlayerController>(player);
  // The three starting records are loaded by path and depend on the loaders that RegisterScenes
  // registers through EconomyContent, so those must be registered before a scene is built.
  manager->DefaultCurrency = engine::Resources::Load<Common::CurrencySystem::CurrencyDataObject>(
      Objects::Items::EconomyContent::kDefaultCurrencyPath);
  manager->DefaultInventory = engine::Resources::Load<Common::Inventory::InventoryDataObject>(
      Objects::Items::EconomyContent::kDefaultInventoryPath);
  manager->DefaultShopData = engine::Resources::Load<Common::Shop::ScirptableObjects::ShopDataObject>(
      Objects::Items::EconomyContent::kDefaultShopPath);
  manager->PlayerDataInitCompleteEvent = engine::Ref<VoidEventChannelSO>(channels.PlayerDataReadyChannel);
  // The catalogue is moved into the manager here, so the parameter must not be read after this
  // line.
  manager->ItemDatabaseSo = std::move(catalogue);
  manager->CoinChange = engine::Ref<IntEventChannelSO>(channels.CoinChangeChannel);
  // This is the channel the coin counters listen to; CoinChange above is a separate one. Swapping
  // the two would still compile, as both have the same type, but the counters would stop following
  // the manager.
  manager->CoinUpdate = engine::Ref<IntEventChannelSO>(channels.CoinUpdatedChannel);
  return manager;
}

// -------------------------------------------------------------------------------------------------
// [SECTION] Panels without code callers

namespace {

constexpr engine::Color kKitPanelColor{0.1f, 0.1f, 0.12f, 0.9f};
constexpr engine::Color kKitButtonColor{0.3f, 0.5f, 0.75f, 1.0f};
constexpr engine::Color kRemoveColor{0.75f, 0.3f, 0.25f, 1.0f};
constexpr int kKitFontSize = 44;
// The sound buttons: a grid of squares; until the first choice each is a little transparent, so
// that the chosen (opaque) and the others (half transparent) both differ from it.
constexpr engine::Vector2 kSoundButtonSize{200.0f, 200.0f};
constexpr engine::Vector2 kSoundButtonSpacing{24.0f, 24.0f};
constexpr engine::Color kSoundButtonColor{0.95f, 0.75f, 0.2f, 0.75f};
constexpr float kPanelPadding = 24.0f;
// The text list's rows: the text on the left, the button on the right.
constexpr engine::Vector2 kTextRowSize{840.0f, 110.0f};
// The parts fill a row exactly: the text runs from 20 to 600 and the button from 620 to 820 of
// 840, with a gap of 20 between them. Widening one part means narrowing the other or widening the
// row.
constexpr engine::Vector2 kRowPartSize{580.0f, 90.0f};
constexpr engine::Vector2 kRowButtonSize{200.0f, 90.0f};
constexpr float kRowInset = 20.0f;
constexpr float kRowSpacing = 12.0f;
constexpr engine::Color kTextRowColor{0.22f, 0.22f, 0.26f, 1.0f};
// The dialogue's panels and the parts of the reply panel.
constexpr engine::Vector2 kPromptPanelSize{860.0f, 360.0f};
constexpr engine::Vector2 kReplyPanelSize{860.0f, 340.0f};
constexpr float kDialogueGap = 20.0f;  // between the prompt and the reply panel
constexpr engine::Vector2 kReplyFieldSize{760.0f, 110.0f};
constexpr engine::Vector2 kConfirmSize{320.0f, 110.0f};

// A row part at the left or right end of a row, centred on its height.
engine::RectTransform* RowPart(engine::GameObject& row, const char* name, bool right, engine::Vector2 size) {
  // Placed measures from the edge on which the part is anchored, so the inset is negative on the
  // right to move the part inward.
  const float x = right ? -kRowInset : kRowInset;
  return Placed(*row.scene(), name, row.transform(), {right ? 1.0f : 0.0f, 0.5f}, size, {x, 0});
}

// A row of height kTextRowSize.y for the list's column layout.
void ListRow(engine::GameObject& row) {
  // The column sizes its children by their layout wishes, so the size has to be stated here
  // besides the rectangle's own size. Both come from kTextRowSize and stay equal.
  auto* layout = row.AddComponent<engine::LayoutElement>();
  layout->preferredWidth = kTextRowSize.x;
  layout->preferredHeight = kTextRowSize.y;
}

}  // namespace

std::shared_ptr<engine::Prefab> SoundButtonTemplate() {
  return UITemplate("SoundButton", kSoundButtonSize, [](engine::GameObject& root) {
    auto* image = root.AddComponent<engine::Image>();
    image->SetColor(kSoundButtonColor);
    auto* button = root.AddComponent<engine::Button>();
    auto* sound = root.AddComponent<SoundButton>();
    // The button and the image sit on the root itself, so the colour changes for chosen and other
    // sounds apply to the whole square.
    sound->Button = button;
    sound->ColorImage = image;
  });
}

std::shared_ptr<engine::Prefab> TextRowTemplate() {
  return UITemplate("TextRow", kTextRowSize, [](engine::GameObject& root) {
    engine::Scene& scene = *root.scene();
    root.AddComponent<engine::Image>()->SetColor(kTextRowColor);
    ListRow(root);
    // The parts take their names from TextConfigger's constants, so the template and the list that
    // uses it agree on them. Use those constants for new parts as well, not literal names.
    engine::RectTransform* textRect = RowPart(root, TextConfigger::kItemTextName, false, kRowPartSize);
    auto* text = textRect->gameObject()->AddComponent<engine::Label>();
    text->fontSize = kKitFontSize;
    text->alignment = engine::TextAnchor::MiddleLeft;
    engine::RectTransform* remove = RowPart(root, TextConfigger::kRemoveButtonName, true, kRowButtonSize);
    ButtonWithText(scene, remove, kRemoveColor, "删除");
  });
}

std::shared_ptr<engine::Prefab> TextInputRowTemplate() {
  return UITemplate("TextInputRow", kTextRowSize, [](engine::GameObject& root) {
    engine::Scene& scene = *root.scene();
    root.AddComponent<engine::Image>()->SetColor(kTextRowColor);
    ListRow(root);
    // The field takes the same place and size as the text in TextRowTemplate, so the entry row
    // lines up with the rows of the list.
    InputFieldOn(scene, RowPart(root, TextConfigger::kInputFieldName, false, kRowPartSize), kKitFontSize);
    engine::RectTransform* add = RowPart(root, TextConfigger::kAddButtonName, true, kRowButtonSize);
    ButtonWithText(scene, add, kKitButtonColor, "添加");
  });
}

SoundPanel* BuildSoundPanel(engine::Scene& scene, engine::RectTransform* rt,
                            std::vector<engine::Ref<engine::AudioClip>> sounds) {
  rt->gameObject()->AddComponent<engine::Image>()->SetColor(kKitPanelColor);
  engine::RectTransform* grid = Stretched(scene, "Grid", rt);
  auto* layout = grid->gameObject()->AddComponent<engine::GridLayoutGroup>();
  layout->cellSize = kSoundButtonSize;
  layout->spacing = kSoundButtonSpacing;
  layout->padding = {kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding};
  engine::Ref<engine::Prefab> button = Own(SoundButtonTemplate());
  // The set-up function captures locals by reference and moves the sounds out, so it is valid only
  // during this call and can run only once.
  return rt->gameObject()->AddComponent<SoundPanel>([&](SoundPanel& panel) {
    panel.Sounds = std::move(sounds);
    panel.SoundButtonPrefab = button;
    panel.Grid = grid;
  });
}

TextConfigger* BuildTextList(engine::Scene& scene, engine::RectTransform* rt, std::vector<std::string> texts) {
  rt->gameObject()->AddComponent<engine::Image>()->SetColor(kKitPanelColor);
  rt->gameObject()->AddComponent<engine::RectMask>();
  // The rows stack from the top of a content that grows with them and scrolls in rt.
  engine::RectTransform* content = UIElement(scene, "Content", rt);
  content->SetAnchors({0, 1}, {1, 1});
  // With the pivot on the top edge, a change of height moves only the bottom edge, so the first
  // row stays in place as rows are added.
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 0});
  content->SetAnchoredPosition({0, 0});
  auto* column = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = kRowSpacing;
  column->padding = {kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding};
  column->childForceExpandHeight = false;
  column->childAlignment = engine::TextAnchor::UpperCenter;
  // The fitter sets the content's height from the column. Three rows need 3 * 110 + 2 * 12 for the
  // gaps + 2 * 24 for the padding, which is 402 units. The mask on rt hides whatever reaches
  // beyond it.
  content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
      engine::ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = rt->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->content = content;
  engine::Ref<engine::Prefab> row = Own(TextRowTemplate());
  engine::Ref<engine::Prefab> inputRow = Own(TextInputRowTemplate());
  return rt->gameObject()->AddComponent<TextConfigger>([&](TextConfigger& list) {
    list.scrollViewContent = content->gameObject();
    list.itemPrefab = row;
    list.inputItemPrefab = inputRow;
    list.itemsList = std::move(texts);
  });
}

DialogueControl* BuildDialogue(engine::Scene& scene, engine::RectTransform* rt, std::string prompt) {
  // The centres are offset so that the gap lies around the middle of rt: the prompt is centred at
  // 190 and spans 10 to 370, and the reply panel is centred at -180 and spans -350 to -10.
  engine::RectTransform* promptPanel = Placed(scene, "PromptPanel", rt, {0.5f, 0.5f}, kPromptPanelSize,
                                               {0, (kPromptPanelSize.y + kDialogueGap) / 2});
  promptPanel->gameObject()->AddComponent<engine::Image>()->SetColor(kKitPanelColor);
  engine::Label* promptText = TextOn(scene, promptPanel, "PromptText", std::move(prompt), kKitFontSize);

  engine::RectTransform* replyPanel = Placed(scene, "ReplyPanel", rt, {0.5f, 0.5f}, kReplyPanelSize,
                                              {0, -(kReplyPanelSize.y + kDialogueGap) / 2});
  replyPanel->gameObject()->AddComponent<engine::Image>()->SetColor(kKitPanelColor);
  engine::InputField* reply =
      InputFieldOn(scene, Placed(scene, "ReplyInput", replyPanel, {0.5f, 0.8f}, kReplyFieldSize, {0, 0}), kKitFontSize);
  // The anchor is also the pivot, so both parts stay inside the panel. Of its 340 units of height
  // the button takes 34.5 to 144.5 and the field above it 184 to 294.
  engine::RectTransform* confirmRect = Placed(scene, "ConfirmButton", replyPanel, {0.5f, 0.15f}, kConfirmSize, {0, 0});
  engine::Button* confirm = ButtonWithText(scene, confirmRect, kKitButtonColor, "确定");

  // The component goes on rt and not on one of the panels, so it stays active while both of them
  // are hidden.
  auto* dialogue = rt->gameObject()->AddComponent<DialogueControl>([&](DialogueControl& d) {
    d.promptPanel = promptPanel->gameObject();
    d.promptText = promptText;
    d.replyPanel = replyPanel->gameObject();
    d.replyText = reply;
    d.confirmBtn = confirm;
  });
  // The panels are hidden only after they are fully built and handed to the dialogue, which holds
  // direct references and so has no need to search for inactive objects.
  promptPanel->gameObject()->SetActive(false);
  replyPanel->gameObject()->SetActive(false);
  return dialogue;
}

}  // namespace scenes::kit
