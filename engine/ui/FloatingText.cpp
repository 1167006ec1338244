/*
 * Runs short-lived texts and the pool that reuses them. Spawn takes a free instance or has Create
 * build one, resets it and activates it. From then on Update ages, lifts and fades the text until
 * its lifetime is over, and LateUpdate lets the template separate overlapping texts. The _inUse
 * flag, not the object's active state, marks an instance as taken. Text and colour changes go
 * through Arrange and ApplyColor, which derive the layout and the faded colours again from the
 * template.
 */
#include "engine/ui/FloatingText.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/FloatingTextTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Gives the text getters something to return by reference when a label is gone.
const std::string kEmpty;
}

RectTransform* FloatingText::rectTransform() const { return RectTransform::Of(transform()); }

const std::string& FloatingText::leftText() const { return _left ? _left->text() : kEmpty; }
const std::string& FloatingText::rightText() const { return _right ? _right->text() : kEmpty; }

void FloatingText::SetLeftText(std::string text) {
  if (_left) _left->SetText(std::move(text));
  Arrange();
}
void FloatingText::SetRightText(std::string text) {
  if (_right) _right->SetText(std::move(text));
  Arrange();
}

void FloatingText::Arrange() {
  Label* left = _left.Get();
  if (!left) return;
  // Without a right text the left label is stretched over the whole width and centred.
  const bool alone = rightText().empty();
  const float split = _template ? std::clamp(_template->leftFraction, 0.0f, 1.0f) : 0.5f;
  if (auto* rt = RectTransform::Of(left->transform())) rt->SetAnchors({0.0f, 0.0f}, {alone ? 1.0f : split, 1.0f});
  left->alignment = alone ? TextAnchor::MiddleCenter : TextAnchor::MiddleRight;
  // The plate spans the texts as laid out: centred for a text alone, else from the left text's
  // start to the right text's end around the split.
  Image* plate = _plate.Get();
  const FloatingTextTemplate* t = _template.Get();
  if (!plate || !t) return;
  const bool shown = t->plateColor.a > 0.0f && !(leftText().empty() && alone);
  plate->gameObject()->SetActive(shown);
  if (!shown) return;
  plate->SetSprite(t->plateSprite);
  plate->type = t->plateSprite ? Image::Type::Sliced : Image::Type::Simple;
  const float leftWidth = left->PreferredSize().x;
  const float rightWidth = alone || !_right ? 0.0f : _right->PreferredSize().x;
  const float width = t->size.x;
  // Edges of the texts measured from the rectangle's left side. With width 800, split 0.5, text
  // widths 100 and 60 and padding 24, x0 is 300 and x1 is 460, so the plate is 208 wide and starts
  // at 276. A text of width 100 alone spans 350 to 450.
  float x0 = (width - leftWidth) * 0.5f, x1 = x0 + leftWidth;
  if (!alone) x0 = width * split - leftWidth, x1 = width * split + rightWidth;
  // The cast holds because Build creates the plate's object with a RectTransform.
  auto* rt = static_cast<RectTransform*>(plate->transform());
  // Anchored to the left edge over the full height with a left pivot, so the anchored x is the
  // plate's left side and the zero height delta means full height.
  rt->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
  rt->SetPivot({0.0f, 0.5f});
  rt->SetSizeDelta({x1 - x0 + 2.0f * t->platePadding, 0.0f});
  rt->SetAnchoredPosition({x0 - t->platePadding, 0.0f});
}

void FloatingText::SetColor(const Color& c) {
  _color = c;
  ApplyColor();
}

float FloatingText::fade() const {
  const FloatingTextTemplate* t = _template.Get();
  if (!t || t->fadeDuration <= 0.0f) return 1.0f;
  // With lifetime 1.5 and fadeDuration 0.5, age 1.25 leaves 0.25 seconds, a factor of 0.5. Before
  // age 1 the ratio exceeds 1 and is clamped.
  const float left = t->lifetime - _age;
  return std::clamp(left / t->fadeDuration, 0.0f, 1.0f);
}

void FloatingText::ApplyColor() {
  // The fade is applied to a copy; storing it in _color would compound it from frame to frame.
  Color shown = _color;
  shown.a *= fade();
  if (_left) _left->SetColor(shown);
  if (_right) _right->SetColor(shown);
  if (Image* plate = _plate.Get(); plate && _template) {
    Color c = _template->plateColor;
    c.a *= fade();
    plate->SetColor(c);
  }
}

void FloatingText::Build(FloatingTextTemplate* source) {
  _template = Ref<FloatingTextTemplate>(source);
  Scene& scene = *gameObject()->scene();
  auto makeLabel = [&](const char* name, Vector2 anchorMin, Vector2 anchorMax, TextAnchor align) {
    GameObject* go = scene.CreateGameObject<RectTransform>(name, transform());
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetSizeDelta({0.0f, 0.0f});
    rt->SetAnchoredPosition({0.0f, 0.0f});
    Label* l = go->AddComponent<Label>();
    l->alignment = align;
    l->wrap = false;
    return Ref<Label>(l);
  };
  const float split = std::clamp(source->leftFraction, 0.0f, 1.0f);
  // The plate first: drawn under the texts.
  GameObject* plate = scene.CreateGameObject<RectTransform>("Plate", transform());
  _plate = Ref<Image>(plate->AddComponent<Image>());
  _plate->raycastTarget = false;
  plate->SetActive(false);
  _left = makeLabel("Left", {0.0f, 0.0f}, {split, 1.0f}, TextAnchor::MiddleRight);
  _right = makeLabel("Right", {split, 0.0f}, {1.0f, 1.0f}, TextAnchor::MiddleLeft);
}

// Prepares a new or reused instance. The labels are set directly and Arrange runs once at the end,
// because the plate's width depends on the font size as well as the text. The anchored position is
// not touched, so a reused text stays where it ended until the caller moves it.
void FloatingText::Reset() {
  const FloatingTextTemplate* t = _template.Get();
  _age = 0.0f;
  _inUse = true;
  _color = t ? t->defaultColor : Color::White();
  if (RectTransform* rt = rectTransform()) {
    rt->SetLocalScale(Vector3::One());
    if (t) {
      rt->SetAnchors(t->anchor, t->anchor);
      rt->SetPivot({0.5f, 0.5f});
      rt->SetSizeDelta(t->size);
    }
  }
  for (Label* l : {_left.Get(), _right.Get()}) {
    if (!l) continue;
    l->SetText("");
    if (!t) continue;
    l->fontSize = t->fontSize;
    l->outlineColor = t->outlineColor;
    l->outlineWidth = t->outlineWidth;
  }
  Arrange();
  ApplyColor();
}

void FloatingText::ReturnToPool() {
  // Makes a second return harmless, as both Update and the template's KeepApart can end a text.
  if (!_inUse) return;
  _inUse = false;
  if (_template) gameObject()->SetActive(false);
  else Destroy(gameObject());
}

void FloatingText::Update() {
  if (!_inUse) return;
  const FloatingTextTemplate* t = _template.Get();
  if (!t) {
    ReturnToPool();
    return;
  }
  const float dt = Time::unscaledDeltaTime();
  _age += dt;
  if (RectTransform* rt = rectTransform())
    rt->SetAnchoredPosition(rt->anchoredPosition() + Vector2(0.0f, t->riseSpeed * dt));
  if (_age >= t->lifetime) {
    ReturnToPool();
    return;
  }
  ApplyColor();
}

void FloatingText::LateUpdate() {
  // Done here rather than in Update so that the texts have already risen for this frame. The first
  // text to get here runs the pass for the whole template.
  if (_inUse && _template && _template->keepApart) _template->KeepApart();
}

// -------------------------------------------------------------------------------------------------
// [SECTION] FloatingTextTemplate

FloatingTextTemplate::~FloatingTextTemplate() = default;

FloatingText* FloatingTextTemplate::Create() {
  Scene& scene = Engine::Instance().ActiveScene();
  GameObject* go = scene.CreateGameObject<RectTransform>(name());
  // The labels are built before anything awakes.
  FloatingText* ft = go->AddComponent<FloatingText>([this](FloatingText& text) { text.Build(this); });
  _instances.emplace_back(ft);
  return ft;
}

FloatingText* FloatingTextTemplate::Spawn() {
  // Objects marked for destruction still have a live reference, so they are dropped explicitly;
  // otherwise Spawn could hand out one about to vanish.
  std::erase_if(_instances, [](const Ref<FloatingText>& r) { return !r || r->gameObject()->IsMarkedForDestroy(); });
  FloatingText* ft = nullptr;
  for (const auto& r : _instances)
    if (!r->inUse()) {
      ft = r.Get();
      break;
    }
  if (!ft) ft = Create();
  // Reset comes before activation so that a reused text does not appear with its old content or
  // faded colour.
  ft->Reset();
  ft->gameObject()->SetActive(true);
  return ft;
}

std::vector<FloatingText*> FloatingTextTemplate::Instances() const {
  std::vector<FloatingText*> out;
  // Dead references stay in the list until the next Spawn, so they are skipped here.
  for (const auto& r : _instances)
    if (r) out.push_back(r.Get());
  return out;
}

void FloatingTextTemplate::KeepApart() {
  // Each text in use calls this in LateUpdate; the frame number lets one call per frame through.
  if (_keptApartFrame == Time::frameCount()) return;
  _keptApartFrame = Time::frameCount();
  std::vector<FloatingText*> live;
  for (const auto& r : _instances)
    if (r && r->inUse() && r->rectTransform()) live.push_back(r.Get());
  // Youngest first: the newest text keeps its place and older ones make way above it.
  std::stable_sort(live.begin(), live.end(), [](const FloatingText* a, const FloatingText* b) { return a->age() < b->age(); });
  const float rowHeight = size.y + spacing;
  std::vector<FloatingText*> placed;
  for (FloatingText* text : live) {
    RectTransform* rt = text->rectTransform();
    Vector2 p = rt->anchoredPosition();
    std::vector<Vector2> below;  // younger texts under the same parent that could meet this one
    for (const FloatingText* other : placed) {
      const RectTransform* o = other->rectTransform();
      if (o->parent() == rt->parent() && std::abs(o->anchoredPosition().x - p.x) < size.x) below.push_back(o->anchoredPosition());
    }
    // With maxStacked 3, a text that already has three younger ones at its place goes back to the
    // pool. It is not added to placed, so it takes up no row.
    if (maxStacked > 0 && static_cast<int>(below.size()) >= maxStacked) {
      text->ReturnToPool();
      continue;
    }
    // Checked from the lowest up, so a text lifted off one row is then tested against the next.
    // With rows of 68 and younger texts at 0 and 68, a text at 10 moves to 68 and then to 136.
    std::sort(below.begin(), below.end(), [](Vector2 a, Vector2 b) { return a.y < b.y; });
    for (Vector2 o : below)
      if (std::abs(p.y - o.y) < rowHeight) p.y = o.y + rowHeight;
    rt->SetAnchoredPosition(p);
    placed.push_back(text);
  }
}

int FloatingTextTemplate::ActiveCount() const {
  int n = 0;
  for (const auto& r : _instances)
    if (r && r->inUse()) ++n;
  return n;
}

}  // namespace engine
