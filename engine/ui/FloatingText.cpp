/*
 * Runs the life of a floating text and the pool it comes from. Spawn picks a finished instance or
 * has Create build one, then Reset clears it and marks it in use before it is activated. From then
 * on Update ages, raises and fades it until ReturnToPool clears the mark, and that mark alone
 * tells Spawn what may be reused. The template is held through a Ref, so the code checks at each
 * use whether it still exists.
 */
#include "engine/ui/FloatingText.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/FloatingTextTemplate.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// The text getters return references, so the fallback must outlive the call.
const std::string kEmpty;
}

RectTransform* FloatingText::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

const std::string& FloatingText::leftText() const { return _left ? _left->text() : kEmpty; }
const std::string& FloatingText::rightText() const { return _right ? _right->text() : kEmpty; }

void FloatingText::SetLeftText(std::string text) {
  if (_left) _left->SetText(std::move(text));
}
void FloatingText::SetRightText(std::string text) {
  if (_right) _right->SetText(std::move(text));
  // The layout depends on whether the right text is empty, so each change of it has to rearrange
  // the left label.
  Arrange();
}

void FloatingText::Arrange() {
  Label* left = _left.Get();
  if (!left) return;
  const bool alone = rightText().empty();
  const float split = _template ? std::clamp(_template->leftFraction, 0.0f, 1.0f) : 0.5f;
  // Only the left label's anchors move: it stretches over the full width when alone and goes back
  // to the split otherwise. The right label keeps its place, as it has nothing to show while
  // empty.
  if (auto* rt = dynamic_cast<RectTransform*>(left->transform())) rt->SetAnchors({0.0f, 0.0f}, {alone ? 1.0f : split, 1.0f});
  left->alignment = alone ? TextAnchor::MiddleCenter : TextAnchor::MiddleRight;
}

void FloatingText::SetColor(const Color& c) {
  _color = c;
  ApplyColor();
}

float FloatingText::fade() const {
  const FloatingTextTemplate* t = _template.Get();
  if (!t || t->fadeDuration <= 0.0f) return 1.0f;
  // With lifetime 1.5 and fadeDuration 0.5, an age of 1.25 leaves 0.25 seconds and a factor of
  // 0.5; up to age 1.0 the clamp holds it at 1.
  const float left = t->lifetime - _age;
  return std::clamp(left / t->fadeDuration, 0.0f, 1.0f);
}

void FloatingText::ApplyColor() {
  // The fade is applied to a copy. Scaling _color itself would compound the fade from frame to
  // frame.
  Color shown = _color;
  shown.a *= fade();
  if (_left) _left->SetColor(shown);
  if (_right) _right->SetColor(shown);
}

void FloatingText::Build(FloatingTextTemplate* source) {
  _template = Ref<FloatingTextTemplate>(source);
  Scene& scene = *gameObject()->scene();
  auto makeLabel = [&](const char* name, Vector2 anchorMin, Vector2 anchorMax, TextAnchor align) {
    GameObject* go = scene.CreateGameObject<RectTransform>(name, transform());
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchors(anchorMin, anchorMax);
    // A zero size delta makes the label exactly as large as its anchored part of the parent.
    rt->SetSizeDelta({0.0f, 0.0f});
    rt->SetAnchoredPosition({0.0f, 0.0f});
    Label* l = go->AddComponent<Label>();
    l->alignment = align;
    l->wrap = false;
    return Ref<Label>(l);
  };
  const float split = std::clamp(source->leftFraction, 0.0f, 1.0f);
  _left = makeLabel("Left", {0.0f, 0.0f}, {split, 1.0f}, TextAnchor::MiddleRight);
  _right = makeLabel("Right", {split, 0.0f}, {1.0f, 1.0f}, TextAnchor::MiddleLeft);
}

void FloatingText::Reset() {
  const FloatingTextTemplate* t = _template.Get();
  // Age goes back to zero before ApplyColor below, or a reused text would start with the faded
  // alpha of its last run.
  _age = 0.0f;
  _inUse = true;
  _color = t ? t->defaultColor : Color::White();
  if (RectTransform* rt = rectTransform()) {
    rt->SetLocalScale(Vector3::One());
    if (t) rt->SetSizeDelta(t->size);
  }
  for (Label* l : {_left.Get(), _right.Get()}) {
    if (!l) continue;
    l->SetText("");
    if (t) l->fontSize = t->fontSize;
  }
  Arrange();
  ApplyColor();
}

void FloatingText::ReturnToPool() {
  if (!_inUse) return;
  // Cleared first, so a second call does nothing.
  _inUse = false;
  // Without a template there is no pool to come back to, so the object is destroyed rather than
  // left inactive.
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
  // Checked after the move; a text that ends here skips the colour update, as it is no longer
  // shown.
  if (_age >= t->lifetime) {
    ReturnToPool();
    return;
  }
  ApplyColor();
}

// --- FloatingTextTemplate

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
  // This must come before the search, which dereferences each Ref unchecked. An object marked for
  // destruction still has a live Ref but would soon vanish under its new user.
  std::erase_if(_instances, [](const Ref<FloatingText>& r) { return !r || r->gameObject()->IsMarkedForDestroy(); });
  FloatingText* ft = nullptr;
  for (const auto& r : _instances)
    if (!r->inUse()) {
      ft = r.Get();
      break;
    }
  if (!ft) ft = Create();
  // Reset also marks the instance in use, which keeps the next Spawn from handing it out again.
  ft->Reset();
  ft->gameObject()->SetActive(true);
  return ft;
}

std::vector<FloatingText*> FloatingTextTemplate::Instances() const {
  std::vector<FloatingText*> out;
  for (const auto& r : _instances)
    if (r) out.push_back(r.Get());
  return out;
}

int FloatingTextTemplate::ActiveCount() const {
  int n = 0;
  for (const auto& r : _instances)
    if (r && r->inUse()) ++n;
  return n;
}

}  // namespace engine
