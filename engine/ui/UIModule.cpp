/*
 * Turns touches and injected events into calls on the UI's controls, and turns the canvas tree
 * into a flat list of quads and texts. Both halves rest on CollectElements, which walks the root
 * canvases from bottom to top and leaves elements with their screen clip and world matrix: hit
 * tests read that list backwards, BuildDrawList reads it forwards. Input lays the canvases out
 * first, then handles the touches, then the queued events; Render lays out again, because game
 * code may have changed the tree in between. What a press hit is kept per pointer id in _pointers,
 * so that later moves and the release go to the control or scroll view of that press. The
 * collected lists hold raw pointers and are rebuilt for each hit test, so nothing may keep an
 * element across a call to Raycast.
 */
#include "engine/ui/UIModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/InputModule.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// An object marked for destruction can still sit in the tree as active, so both conditions are
// tested; otherwise a dying control would still be drawn or hit.
bool Live(const GameObject* go) { return go->activeInHierarchy() && !go->IsMarkedForDestroy(); }

// The corners of a rectangle on the screen (as GetWorldCorners orders them), from its
// local-to-world matrix.
void ScreenCorners(const RectTransform* rt, const Matrix4x4& world, const Canvas::ScreenMapping& screen, Vector3 out[4]) {
  // out serves first as the local corners and is then overwritten in place. The z of the result is
  // kept because BuildDrawList uses it to tell corners that lie behind the camera.
  rt->GetLocalCorners(out);
  for (int i = 0; i < 4; ++i) out[i] = screen.WorldToScreen(world.MultiplyPoint3x4(out[i]));
}

// Screen-space bounds of a rectangle's corners.
Rect ScreenBounds(const RectTransform* rt, const Matrix4x4& world, const Canvas::ScreenMapping& screen) {
  Vector3 c[4];
  ScreenCorners(rt, world, screen, c);
  // Minimum and maximum run over the four corners because a rotated or mirrored rectangle need not
  // have its lower-left corner first on the screen.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that don't overlap give an empty one instead of a negative size: with x spans 0..10
  // and 20..30, x0 is 20 and x1 is 10, so the maximum is 20 and the width 0.
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

template <class T>
void AddRef(std::vector<Ref<T>>& list, T* item) {
  // Registering the same item twice leaves one entry, so a canvas can't be laid out or drawn twice
  // in a pass.
  for (const auto& r : list)
    if (r.Get() == item) return;
  list.emplace_back(item);
}

template <class T>
void RemoveRef(std::vector<Ref<T>>& list, T* item) {
  // Entries whose reference has become empty are swept out along with the item.
  std::erase_if(list, [item](const Ref<T>& r) { return !r || r.Get() == item; });
}

}  // namespace

void UIModule::Register(Canvas* canvas) { AddRef(_canvases, canvas); }
void UIModule::Unregister(Canvas* canvas) { RemoveRef(_canvases, canvas); }
void UIModule::Register(ScrollRect* scroll) { AddRef(_scrolls, scroll); }
void UIModule::Unregister(ScrollRect* scroll) { RemoveRef(_scrolls, scroll); }

// Root canvases in drawing order: world-space canvases (part of the world, under every screen),
// then screen canvases seen through a camera, then overlays; each group by sortingOrder, then
// creation order.
std::vector<Canvas*> UIModule::RootCanvases() const {
  std::vector<Canvas*> roots;
  for (const auto& r : _canvases) {
    Canvas* c = r.Get();
    // Nested canvases are left out here; their graphics are reached through the tree of their
    // root, so their own sortingOrder plays no part in this order.
    if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas() || !c->rectTransform()) continue;
    // A world-space canvas without a camera has no mapping to the screen, so it is neither laid
    // out, drawn nor hit.
    if (c->renderMode == RenderMode::WorldSpace && !c->ViewCamera()) continue;
    roots.push_back(c);
  }
  // The group outranks sortingOrder: a camera canvas with sortingOrder 5 still lies under an
  // overlay with 0. A screen canvas that has no view camera falls into the last group, whatever
  // its mode.
  auto group = [](const Canvas* c) { return c->renderMode == RenderMode::WorldSpace ? 0 : c->ViewCamera() ? 1 : 2; };
  std::sort(roots.begin(), roots.end(), [&group](Canvas* a, Canvas* b) {
    if (group(a) != group(b)) return group(a) < group(b);
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // std::sort isn't stable, so without this last tie-break canvases with equal sortingOrder
    // could swap places from one frame to the next.
    return a->GetInstanceID() < b->GetInstanceID();
  });
  return roots;
}

// -------------------------------------------------------------------------------------------------
// [SECTION] Injection

void UIModule::InjectPointer(Vector2 p, bool down, int pointerId) {
  // Fields that a kind doesn't use get fillers; Dispatch reads key only for Kind::Key.
  _events.push_back({down ? Event::Kind::Down : Event::Kind::Up, pointerId, p, {}, {}, UIKey::Enter});
}
void UIModule::InjectPointerMove(Vector2 p, int pointerId) {
  _events.push_back({Event::Kind::Move, pointerId, p, {}, {}, UIKey::Enter});
}
void UIModule::InjectScroll(Vector2 p, Vector2 delta) {
  _events.push_back({Event::Kind::Scroll, 0, p, delta, {}, UIKey::Enter});
}
void UIModule::InjectText(std::string utf8) {
  _events.push_back({Event::Kind::Text, 0, {}, {}, std::move(utf8), UIKey::Enter});
}
void UIModule::InjectComposition(std::string utf8) {
  _events.push_back({Event::Kind::Composition, 0, {}, {}, std::move(utf8), UIKey::Enter});
}
void UIModule::InjectKey(UIKey key) { _events.push_back({Event::Kind::Key, 0, {}, {}, {}, key}); }
void UIModule::InjectClick(Vector2 p, int pointerId) {
  InjectPointer(p, true, pointerId);
  InjectPointer(p, false, pointerId);
}

// -------------------------------------------------------------------------------------------------
// [SECTION] Frame hooks

void UIModule::Input() {
  // Runs before new events are handled, so a pointer released in this pass keeps its state for the
  // rest of the frame and IsPressOnUI can still answer for it.
  std::erase_if(_pointers, [](const auto& kv) { return kv.second.released; });
  // Hit tests use the rectangles as they are now, so layout must come before the first dispatch.
  UpdateLayout();
  ReadTouches();
  while (!_events.empty()) {
    // The event is moved out and popped before it is dispatched, since a handler may inject more
    // events. Those are appended and handled by this same loop.
    const Event e = std::move(_events.front());
    _events.pop_front();
    Dispatch(e);
  }
}

void UIModule::ReadTouches() {
  const InputModule* input = Engine::Instance().FindModule<InputModule>();
  if (!input) return;
  for (const Touch& t : input->touches()) {
    Event e{Event::Kind::Move, t.fingerId, t.position, {}, {}, UIKey::Enter};
    switch (t.phase) {
      case TouchPhase::Began: e.kind = Event::Kind::Down; break;
      case TouchPhase::Moved: e.kind = Event::Kind::Move; break;
      // A resting finger changes nothing: its PointerState already holds the position.
      case TouchPhase::Stationary: continue;
      case TouchPhase::Ended: e.kind = Event::Kind::Up; break;
      case TouchPhase::Canceled: e.kind = Event::Kind::Cancel; break;
    }
    Dispatch(e);
  }
}

void UIModule::Render() {
  UpdateLayout();
  BuildDrawList();
}

void UIModule::UpdateLayout() {
  const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  for (Canvas* c : RootCanvases()) {
    // The canvas takes the screen size before the rebuild, so the layout works from the new size.
    c->ApplyScreenSize(screen);
    LayoutRebuilder::Rebuild(c->rectTransform());
  }
  // Scroll views keep their content inside the viewport after the content changed size.
  const auto scrolls = _scrolls;
  // The loop runs over a copy, so scroll views that register or unregister meanwhile can't
  // invalidate it.
  for (const auto& s : scrolls)
    if (s && s->isActiveAndEnabled()) s->Clamp();
}

// -------------------------------------------------------------------------------------------------
// [SECTION] Element list and hit testing

void UIModule::CollectElements() {
  _elements.clear();
  _selectables.clear();
  _roots.clear();
  // _roots is filled completely before the walk starts: elements keep pointers into it, and a
  // later push_back could move its storage and leave them dangling.
  for (Canvas* c : RootCanvases()) _roots.push_back({c, c->screenMapping()});
  for (const Root& r : _roots) Collect(r.canvas->transform(), r.canvas->transform()->localToWorldMatrix(), &r, false, {});
}

// t and the UI elements below it; world is t's local-to-world matrix.
void UIModule::Collect(Transform* t, const Matrix4x4& world, const Root* root, bool clipped, Rect clip) {
  if (!Live(t->gameObject())) return;
  if (RectTransform* rt = RectTransform::Of(t)) CollectRect(rt, world, root, clipped, clip);
  else CollectChildren(t, world, root, clipped, clip);  // a plain transform: its UI elements below still belong to the canvas
}

void UIModule::CollectRect(RectTransform* rt, const Matrix4x4& world, const Root* root, bool clipped, Rect clip) {
  const RectTransform::UIParts& parts = rt->uiParts();
  // Masks are applied before the graphics are added, so a mask also cuts the graphics on its own
  // object. A rotated mask cuts to its upright screen bounds. clip and clipped are passed by
  // value, so the cut reaches the children but not the siblings.
  for (RectMask* m : parts.masks) {
    if (!m->enabled() || m->IsMarkedForDestroy()) continue;
    const Rect r = ScreenBounds(rt, world, root->screen);
    clip = clipped ? Intersect(clip, r) : r;
    clipped = true;
  }
  for (const RectTransform::GraphicPart& g : parts.graphics)
    if (g.graphic->enabled() && !g.graphic->IsMarkedForDestroy())
      _elements.push_back({g.graphic, g.image, g.label, root, clipped, clip, rt->rect(), world});
  for (Selectable* s : parts.selectables)
    if (!s->IsMarkedForDestroy()) _selectables.push_back(s);
  CollectChildren(rt, world, root, clipped, clip);
}

// The children of t, each with its matrix from t's (as Transform::localToWorldMatrix composes it).
void UIModule::CollectChildren(Transform* t, const Matrix4x4& world, const Root* root, bool clipped, Rect clip) {
  // A parent's graphics are already in the list when its children are visited, which puts children
  // above their parent and later siblings above earlier ones. Dead children are skipped before
  // their matrix is computed.
  for (Transform* child : t->children())
    if (Live(child->gameObject()))
      Collect(child, world * Matrix4x4::TRS(child->localPosition(), child->localRotation(), child->localScale()), root,
              clipped, clip);
}

bool UIModule::Hits(const Element& e, Vector2 p) const {
  // The cheap clip test comes first and spares the matrix inversion for points outside the mask.
  if (e.clipped && !e.clip.Contains(p)) return false;
  Vector3 world;
  if (!e.root->canvas->ScreenToWorld(p, world)) return false;
  // Testing in the element's own space makes rotated and scaled rectangles hit exactly. Edges
  // count as inside, and the whole rectangle takes the hit, whatever the sprite looks like.
  const Vector3 local = e.world.Inverse().MultiplyPoint3x4(world);
  const Rect& r = e.rect;
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

std::vector<Graphic*> UIModule::RaycastAll(Vector2 p) {
  CollectElements();
  std::vector<Graphic*> out;
  for (auto it = _elements.rbegin(); it != _elements.rend(); ++it) {
    Graphic* g = it->graphic;
    if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
    if (Hits(*it, p)) out.push_back(g);
  }
  return out;
}

Graphic* UIModule::Raycast(Vector2 p) {
  CollectElements();  // the tree may have changed since the last event
  for (auto it = _elements.rbegin(); it != _elements.rend(); ++it) {
    Graphic* g = it->graphic;
    if (g->raycastTarget && g->isActiveAndEnabled() && Hits(*it, p)) return g;
  }
  return nullptr;
}

// The nearest enabled component of a kind on the graphic's object or its parents.
template <class T>
T* UIModule::NearestUp(Graphic* g, const std::vector<T*>& (*of)(const RectTransform::UIParts&)) {
  // The search starts on the graphic's own object. Disabled or dying components are passed over
  // and the climb goes on, so a press can reach an enabled control further up.
  for (Transform* t = g ? g->transform() : nullptr; t; t = t->parent()) {
    const std::vector<T*>* list;
    // Declared inside the loop body so that it outlives the use of list, which may point to it.
    std::vector<T*> plain;
    if (const auto* rt = RectTransform::Of(t)) {
      list = &of(rt->uiParts());
    } else {
      plain = t->gameObject()->GetComponents<T>();
      list = &plain;
    }
    for (T* s : *list)
      if (!s->IsMarkedForDestroy() && s->isActiveAndEnabled()) return s;
  }
  return nullptr;
}

Selectable* UIModule::HandlerOf(Graphic* g) const {
  return NearestUp<Selectable>(g, [](const RectTransform::UIParts& p) -> const std::vector<Selectable*>& { return p.selectables; });
}

ScrollRect* UIModule::ScrollOf(Graphic* g) const {
  return NearestUp<ScrollRect>(g, [](const RectTransform::UIParts& p) -> const std::vector<ScrollRect*>& { return p.scrolls; });
}

bool UIModule::IsPointerOverUI(int pointerId) const {
  auto it = _pointers.find(pointerId);
  if (it == _pointers.end()) return false;
  if (it->second.pressedOnUI) return true;
  // Raycast rebuilds the collected lists, hence the cast: this query costs a walk of the tree and
  // must not be called while _elements is being iterated.
  return const_cast<UIModule*>(this)->Raycast(it->second.position) != nullptr;
}

bool UIModule::IsPressOnUI(int pointerId) const {
  auto it = _pointers.find(pointerId);
  return it != _pointers.end() && (it->second.down || it->second.released) && it->second.pressedOnUI;
}

bool UIModule::IsPointerOverUI() const {
  for (const auto& kv : _pointers)
    if (IsPointerOverUI(kv.first)) return true;
  return false;
}

// -------------------------------------------------------------------------------------------------
// [SECTION] Dispatch

void UIModule::Focus(InputField* field) {
  InputField* old = _focused.Get();
  if (old == field) return;
  // The new field is stored before either callback runs, so code called from SetFocused already
  // sees it in focused().
  _focused = Ref<InputField>(field);
  if (old) old->SetFocused(false);
  if (field) field->SetFocused(true);
}

void UIModule::Dispatch(const Event& e) {
  switch (e.kind) {
    case Event::Kind::Down: {
      PointerState& s = _pointers[e.pointerId];
      // A fresh state drops leftovers of an earlier press. If the same pointer was released
      // earlier in this pass, it also clears released, so the next Input doesn't forget a pointer
      // that is down.
      s = PointerState{};
      s.position = s.pressPosition = e.position;
      s.down = true;
      Graphic* hit = Raycast(e.position);
      s.pressedOnUI = hit != nullptr;
      Selectable* target = HandlerOf(hit);
      s.pressTarget = Ref<Selectable>(target);
      // The scroll view is remembered next to the control, because a press on a button inside it
      // may still turn into a drag.
      s.scroll = Ref<ScrollRect>(ScrollOf(hit));
      // A press anywhere but on the focused field ends its edit.
      if (InputField* f = _focused.Get(); f && f != target) Focus(nullptr);
      // Comes after the old field has lost focus, so a control that takes focus on the press isn't
      // cleared again.
      if (target) target->OnPointerDown({e.pointerId, e.position, e.position, {}});
      break;
    }
    case Event::Kind::Move: {
      PointerState& s = _pointers[e.pointerId];
      // Taken before position is overwritten. A pointer first seen here measures from a default
      // position, which does no harm because it isn't down and the delta goes unused.
      const Vector2 delta = e.position - s.position;
      s.position = e.position;
      if (!s.down) break;
      if (!s.dragging && s.scroll && Vector2::Distance(e.position, s.pressPosition) > dragThreshold) {
        s.dragging = true;
        if (Selectable* t = s.pressTarget.Get()) t->OnPointerCancel();
        s.pressTarget.Reset();
        // The first drag step passes the whole way from the press, so the content catches up with
        // the finger. With a threshold of 10, a press at y 100 moved to 106 still goes to the
        // control; a move on to 115 is 15 away, so the view gets 15, not 9, and from then on only
        // the step of each move.
        s.scroll->OnDrag(e.position - s.pressPosition);
      } else if (s.dragging && s.scroll) {
        s.scroll->OnDrag(delta);
      } else if (Selectable* t = s.pressTarget.Get()) {
        t->OnPointerMove({e.pointerId, e.position, s.pressPosition, delta});
      }
      break;
    }
    case Event::Kind::Up: {
      PointerState& s = _pointers[e.pointerId];
      s.position = e.position;
      const PointerEventData data{e.pointerId, e.position, s.pressPosition, {}};
      if (Selectable* t = s.pressTarget.Get()) {
        t->OnPointerUp(data);
        // The release is tested again against the tree as it is after OnPointerUp. Controls are
        // compared, not graphics, so pressing a button's label and releasing on its background
        // still clicks.
        if (HandlerOf(Raycast(e.position)) == t && t->isActiveAndEnabled()) t->OnPointerClick(data);
      }
      s.down = false;
      s.dragging = false;
      // The entry stays until the next Input, which removes it.
      s.released = true;
      break;
    }
    case Event::Kind::Cancel: {
      PointerState& s = _pointers[e.pointerId];
      if (Selectable* t = s.pressTarget.Get()) t->OnPointerCancel();
      s.pressTarget.Reset();
      s.down = false;
      s.dragging = false;
      s.released = true;
      break;
    }
    case Event::Kind::Scroll: {
      // The wheel goes to the scroll view around the topmost graphic under the point; over none
      // the event is dropped.
      if (ScrollRect* sr = ScrollOf(Raycast(e.position))) sr->OnScroll(e.delta);
      break;
    }
    case Event::Kind::Text:
      if (InputField* f = _focused.Get()) f->ProcessTypedText(e.text);
      break;
    case Event::Kind::Composition:
      if (InputField* f = _focused.Get()) f->SetComposition(e.text);
      break;
    case Event::Kind::Key:
      if (InputField* f = _focused.Get()) {
        if (e.key == UIKey::Backspace) f->ProcessBackspace();
        else f->ProcessSubmit();
      }
      break;
  }
}

// -------------------------------------------------------------------------------------------------
// [SECTION] Drawing

void UIModule::BuildDrawList() {
  CollectElements();
  _drawList.clear();
  // The tint of each selectable's target graphic (the last selectable's where several share one).
  std::vector<std::pair<const Graphic*, Color>> tints;
  for (Selectable* s : _selectables)
    if (Graphic* g = s->targetGraphic.Get(); g && s->isActiveAndEnabled()) tints.emplace_back(g, s->CurrentTint());
  for (const Element& el : _elements) {
    const Graphic* g = el.graphic;
    const RectTransform* rt = g->rectTransform();
    UIDrawItem item;
    Vector3 c[4];
    ScreenCorners(rt, el.world, el.root->screen, c);
    bool behind = false;
    for (int i = 0; i < 4; ++i) {
      // Projecting a point at or behind the camera gives no usable screen position, so one such
      // corner drops the whole item.
      if (el.root->screen.throughCamera() && c[i].z <= 0.0f) behind = true;
      item.corners[i] = {c[i].x, c[i].y};
    }
    if (behind) continue;
    item.color = g->color();
    const auto tint = std::find_if(tints.rbegin(), tints.rend(), [g](const auto& t) { return t.first == g; });
    if (tint != tints.rend()) item.color = item.color * tint->second;
    item.clipped = el.clipped;
    item.clip = el.clip;
    item.source = g;
    if (const Image* im = el.image) {
      item.kind = UIDrawItem::Kind::Image;
      item.sprite = im->activeSprite();
      item.imageType = im->type;
      item.fillMethod = im->fillMethod;
      item.fillAmount = im->fillAmount();
      item.fillClockwise = im->fillClockwise;
    } else if (const Label* l = el.label) {
      item.kind = UIDrawItem::Kind::Text;
      item.text = l->text();
      item.alignment = l->alignment;
      item.wrap = l->wrap;
      // Pixels per unit of the label's rectangle, from its height on the screen.
      const float unitHeight = el.rect.height;
      const float pixelHeight = Vector2::Distance(item.corners[0], item.corners[1]);
      // The edge from lower-left to upper-left keeps its length under rotation. A label 50 units
      // high that covers 100 pixels gets scale 2, so font size 14 becomes 28 pixels and an outline
      // of 1 becomes 2. A rectangle without height would divide by zero, so the transform's scale
      // stands in, made positive for mirrored objects.
      const float scale = unitHeight > 0.0f ? pixelHeight / unitHeight : std::abs(rt->lossyScale().y);
      item.fontSize = static_cast<float>(l->fontSize) * scale;
      item.outlineColor = l->outlineColor;
      item.outlineWidth = l->outlineWidth * scale;
    } else {
      // A graphic that is neither image nor label draws nothing, yet it stays in _elements and can
      // still catch presses.
      continue;
    }
    _drawList.push_back(std::move(item));
  }
}

}  // namespace engine
