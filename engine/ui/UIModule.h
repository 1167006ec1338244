#pragma once
// UIModule: the engine's UI pass. Fetch it with Engine::GetModule<UIModule>().
//
// Each frame, in the input phase (before any Start or Update, so before world taps are read):
//  1. screen-space root canvases are fitted to the screen (Screen::width/height);
//  2. every canvas is laid out (LayoutRebuilder);
//  3. the pointer events of the frame are dispatched, in order: a press goes to the topmost
//     graphic under the pointer that is a raycast target (root canvases in drawing order:
//     world-space canvases, which belong to the world and lie under every screen, then camera
//     canvases, then overlays, each group by sortingOrder; within a canvas
//     the tree in drawing order: later siblings above earlier ones), and from it to the
//     nearest Selectable on it or among its parents. A release on the same control clicks it
//     (a non-interactable control takes the press and ignores it). A press that moves beyond
//     dragThreshold inside a scroll view drags the view instead and clicks nothing; otherwise
//     the pressed control hears each move of its pointer (OnPointerMove) until the release.
//  4. typed text and keys go to the focused input field.
// In the render phase the canvases are laid out again and drawList() is rebuilt for the front
// end.
//
// A press that lands on a raycast target is the UI's: IsPressOnUI(pointer) is true from the
// press to the end of the frame of its release, wherever the pointer moves meanwhile, so world
// tap handlers (which run later in the frame) skip the whole touch; a press that began on
// nothing stays the world's even over the UI. IsPointerOverUI(pointer) is also true while the
// pointer is over a raycast target now.
//
// Pointer input: the touches of the input module's snapshot (InputModule, which runs first in
// the input phase; on desktop the mouse is finger 0) are turned into presses, moves and
// releases of the same pointer ids: a touch that begins is a press, one that ends a release, one
// that is cancelled a release that clicks nothing. The injection seam (InjectPointer /
// InjectPointerMove / InjectScroll) feeds the same dispatch directly; its events are handled in
// the next input phase, after the touches. Typed text, the IME's composition and editing keys
// come only through InjectText / InjectComposition / InjectKey (the front end's text input).
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawItem.h"

namespace engine {

class Graphic;
class Image;
class Label;
class InputField;
class ScrollRect;
class Selectable;

enum class UIKey { Backspace, Enter };

class UIModule : public Module {
 public:
  int Order() const override { return 100; }  // after the input snapshot
  void Input() override;
  void Render() override;

  // -----------------------------------------------------------------------------------------------
  // [SECTION] Injection seam
  void InjectPointer(Vector2 screenPosition, bool down, int pointerId = 0);
  void InjectPointerMove(Vector2 screenPosition, int pointerId = 0);
  void InjectScroll(Vector2 screenPosition, Vector2 delta);
  void InjectText(std::string utf8);
  // The IME's text being composed for the focused field (empty: composition over).
  void InjectComposition(std::string utf8);
  void InjectKey(UIKey key);
  // A press and a release at one point (handled in the next input phase).
  void InjectClick(Vector2 screenPosition, int pointerId = 0);

  // -----------------------------------------------------------------------------------------------
  // [SECTION] Queries
  // Over a raycast target now, or held since a press on one (until the end of the frame of its
  // release).
  bool IsPointerOverUI(int pointerId) const;
  bool IsPointerOverUI() const;
  // The pointer's press (down now, or released this frame) landed on a raycast target.
  bool IsPressOnUI(int pointerId) const;
  // Topmost raycast-target graphic under a screen point, or null.
  Graphic* Raycast(Vector2 screenPosition);
  // Every graphic under the point that takes pointer input, topmost first.
  std::vector<Graphic*> RaycastAll(Vector2 screenPosition);

  InputField* focused() const { return _focused.Get(); }
  // Focuses field (null: none); the field losing focus ends its edit.
  void Focus(InputField* field);

  // Fits and lays out every canvas now (the input and render phases do it too).
  void UpdateLayout();
  const std::vector<UIDrawItem>& drawList() const { return _drawList; }
  // Rebuilds drawList() from the current tree.
  void BuildDrawList();

  float dragThreshold = 10.0f;  // pixels

  // Canvases and scroll views tell the module while they are enabled.
  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);
  void Register(ScrollRect* scroll);
  void Unregister(ScrollRect* scroll);

 private:
  struct PointerState {
    Vector2 position;
    Vector2 pressPosition;
    bool down = false;
    bool pressedOnUI = false;
    bool released = false;  // released this frame; forgotten at the next input phase
    Ref<Selectable> pressTarget;
    Ref<ScrollRect> scroll;
    bool dragging = false;
  };
  // A root canvas met by the collection, with its mapping to the screen as it was then.
  struct Root {
    const Canvas* canvas;
    Canvas::ScreenMapping screen;
  };
  struct Element {
    Graphic* graphic = nullptr;
    const Image* image = nullptr;  // the graphic as an image, or null
    const Label* label = nullptr;  // the graphic as a label, or null
    const Root* root = nullptr;  // maps between the screen and the element's world
    bool clipped = false;
    Rect clip;
    // The element's rectangle and its local-to-world matrix, taken on the way down the tree
    // (each parent's matrix once, instead of a climb to the root per element).
    Rect rect;
    Matrix4x4 world;
  };
  struct Event {
    enum class Kind { Down, Up, Cancel, Move, Scroll, Text, Composition, Key };
    Kind kind;
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    std::string text;
    UIKey key = UIKey::Enter;
  };
  void CollectElements();
  void Collect(Transform* t, const Matrix4x4& world, const Root* root, bool clipped, Rect clip);
  void CollectRect(RectTransform* rt, const Matrix4x4& world, const Root* root, bool clipped, Rect clip);
  void CollectChildren(Transform* t, const Matrix4x4& world, const Root* root, bool clipped, Rect clip);
  template <class T>
  static T* NearestUp(Graphic* g, const std::vector<T*>& (*of)(const RectTransform::UIParts&));
  std::vector<Canvas*> RootCanvases() const;
  bool Hits(const Element& e, Vector2 screenPosition) const;
  void Dispatch(const Event& e);
  void ReadTouches();
  Selectable* HandlerOf(Graphic* g) const;
  ScrollRect* ScrollOf(Graphic* g) const;

  std::deque<Event> _events;
  std::map<int, PointerState> _pointers;
  std::vector<Root> _roots;  // of the last collection
  std::vector<Element> _elements;  // drawing order, bottom first
  std::vector<Selectable*> _selectables;  // met by the last collection
  std::vector<Ref<Canvas>> _canvases;
  std::vector<Ref<ScrollRect>> _scrolls;
  Ref<InputField> _focused;
  std::vector<UIDrawItem> _drawList;
};

}  // namespace engine
