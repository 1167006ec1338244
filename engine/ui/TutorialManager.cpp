/*
 * Plays tutorial stages one step at a time on an overlay canvas that is built once and then shown
 * or hidden. PlayStage copies a stage into _stage, StartStage shows its first step, and NextStep
 * is reached from the tap catcher, the target's button or the timer in Update. Each step change
 * goes through EndStep, which detaches from the target's button before ShowStep may attach to
 * another. A finished stage is cleared before onStageFinished is raised, so a listener can start
 * the next one.
 */
#include "engine/ui/TutorialManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/storage/Application.h"
#include "engine/storage/ContentReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

Ref<TutorialManager>& Slot() {
  static Ref<TutorialManager> slot;
  return slot;
}

RectTransform* MakeRect(Scene& scene, const char* name, Transform* parent) {
  return static_cast<RectTransform*>(scene.CreateGameObject<RectTransform>(name, parent)->transform());
}

void Stretch(RectTransform* rt) {
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
}

constexpr float kPanelHeight = 300.0f;
constexpr float kPanelMargin = 120.0f;

}  // namespace

// The found or created manager is remembered in Slot and looked up again once that reference no
// longer holds. Returns null when there is no engine, or when none is found while a scene unloads
// or the program quits, so callers must check.
TutorialManager* TutorialManager::Instance() {
  Ref<TutorialManager>& slot = Slot();
  if (slot) return slot.Get();
  slot = Ref<TutorialManager>(FindObjectOfType<TutorialManager>(true));
  if (slot) return slot.Get();
  Engine* e = Engine::TryInstance();
  if (!e || e->IsUnloadingScene() || e->IsQuitting()) return nullptr;
  slot = Ref<TutorialManager>(e->ActiveScene().CreateGameObject("TutorialManager")->AddComponent<TutorialManager>());
  return slot.Get();
}

void TutorialManager::Initialize() {
  std::string path = stagesPath;
  if (path.empty() || path.front() != '/') path = Application::ContentPath() + "/" + path;
  try {
    _stages = TutorialStage::Parse(ContentReader::FromFile(path));
  } catch (const std::exception& e) {
    Log::Error("TutorialManager: cannot read the tutorial stages from " + path + ": " + e.what());
    _stages.clear();
  }
  if (!_overlay) BuildOverlay();
  // Set even when reading failed, so PlayStage does not retry the file on each call.
  _initialized = true;
}

void TutorialManager::SetStages(std::vector<TutorialStage> stages) {
  StopStage();
  _stages = std::move(stages);
  if (!_overlay) BuildOverlay();
  // Marks the manager as initialized so that PlayStage does not load the stages file over this
  // list.
  _initialized = true;
}

void TutorialManager::BuildOverlay() {
  Scene& scene = *gameObject()->scene();
  ActivationBatch batch;
  RectTransform* root = MakeRect(scene, "TutorialOverlay", nullptr);
  auto* canvas = root->gameObject()->AddComponent<Canvas>();
  canvas->sortingOrder = overlaySortingOrder;
  canvas->ApplyScreenSize({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});

  for (int i = 0; i < 4; ++i) {
    RectTransform* d = MakeRect(scene, "Dim", root);
    // Anchors and pivot sit at the lower-left corner, so PlaceDimming can use a rectangle's
    // position and size directly as anchored position and size delta.
    d->SetAnchors({0, 0}, {0, 0});
    d->SetPivot({0, 0});
    d->gameObject()->AddComponent<Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    _dim[i] = Ref<RectTransform>(d);
  }
  RectTransform* catcher = MakeRect(scene, "TapCatcher", root);
  Stretch(catcher);
  // The image is invisible but gives the button a graphic for pointer presses to hit.
  catcher->gameObject()->AddComponent<Image>()->SetColor(Color::Clear());
  _catcher = Ref<Button>(catcher->gameObject()->AddComponent<Button>());
  _catcher->onClick.AddListener(this, [this] {
    // Wait steps ignore taps; they end only through the timer in Update.
    if (_playing && _stage && _step >= 0 && _stage->steps[static_cast<size_t>(_step)].advance != TutorialStage::Advance::Wait)
      NextStep();
  });

  RectTransform* panel = MakeRect(scene, "Panel", root);
  // The panel takes no input: under it lie the dimming (which blocks) or the tap catcher.
  auto* panelImage = panel->gameObject()->AddComponent<Image>();
  panelImage->SetColor({0.12f, 0.1f, 0.1f, 1.0f});  // opaque: nothing behind shows through its text
  panelImage->raycastTarget = false;
  _panel = Ref<RectTransform>(panel);
  RectTransform* text = MakeRect(scene, "Text", panel);
  Stretch(text);
  text->SetSizeDelta({-60, -40});
  auto* label = text->gameObject()->AddComponent<Label>();
  label->fontSize = 40;
  _text = Ref<Label>(label);

  _overlay = Ref<GameObject>(root->gameObject());
  root->gameObject()->SetActive(false);
}

bool TutorialManager::PlayStage(const std::string& name, bool autoStart) {
  if (!_initialized) Initialize();
  auto it = std::find_if(_stages.begin(), _stages.end(), [&](const TutorialStage& s) { return s.name == name; });
  if (it == _stages.end()) {
    Log::Warning("TutorialManager: no tutorial stage named '" + name + "'");
    return false;
  }
  // Reached only once the name is known to exist, so an unknown name leaves the playing stage
  // running.
  StopStage();
  _stage = *it;
  _stageName = name;
  if (autoStart) StartStage();
  return true;
}

void TutorialManager::StartStage() {
  if (!_stage || _playing) return;
  if (_stage->steps.empty()) {
    // A stage without steps finishes at once and never shows the overlay. The name is copied
    // because a listener may call PlayStage, which overwrites _stageName.
    const std::string name = _stageName;
    _stage.reset();
    onStageFinished.InvokeGuarded([&name] { return "Tutorial stage end of " + name; }, name);
    return;
  }
  _playing = true;
  _overlay->SetActive(true);
  ShowStep(0);
}

// Keeps _stage, so a later StartStage plays the same stage again from its first step.
void TutorialManager::StopStage() {
  EndStep();
  _playing = false;
  _step = -1;
  if (_overlay) _overlay->SetActive(false);
}

std::string TutorialManager::currentText() const { return _playing && _text ? _text->text() : std::string(); }

GameObject* TutorialManager::FindTarget(const std::string& target) const {
  if (target.empty()) return nullptr;
  const size_t slash = target.find('/');
  for (Scene* s : Engine::Instance().LoadedScenes()) {
    if (slash == std::string::npos) {
      if (GameObject* go = s->Find(target)) return go;
      continue;
    }
    // For "Root/Child/Button", rootName is "Root" and the root's transform is asked for
    // "Child/Button". A root of that name without such a child does not end the search; later
    // roots and scenes are still tried.
    const std::string rootName = target.substr(0, slash);
    for (GameObject* root : s->GetRootGameObjects()) {
      if (root->name() != rootName || root->IsMarkedForDestroy()) continue;
      if (Transform* t = root->transform()->Find(target.substr(slash + 1))) return t->gameObject();
    }
  }
  return nullptr;
}

void TutorialManager::ShowStep(int index) {
  _step = index;
  _waited = 0.0f;
  const TutorialStage::Step& step = _stage->steps[static_cast<size_t>(index)];
  _text->SetText(step.text);
  GameObject* target = FindTarget(step.target);
  if (!step.target.empty() && !target)
    Log::Warning("TutorialManager: tutorial target '" + step.target + "' of stage '" + _stageName + "' not found");
  const RectTransform* targetRect = target ? RectTransform::Of(target->transform()) : nullptr;
  Button* button = target ? target->GetComponent<Button>() : nullptr;
  // A click step needs a button to wait for; otherwise any tap moves on.
  const bool waitForClick = step.advance == TutorialStage::Advance::Click && button;
  if (waitForClick) {
    _targetButton = Ref<Button>(button);
    button->onClick.AddListener(this, [this] { NextStep(); });
  }
  // On a click step the catcher must be off, or it would take the press meant for the target's
  // button. On the other steps it covers the screen, the target included.
  _catcher->gameObject()->SetActive(!waitForClick);
  PlaceDimming(targetRect != nullptr, targetRect);
}

void TutorialManager::EndStep() {
  if (Button* b = _targetButton.Get()) b->onClick.RemoveListener(this);
  _targetButton.Reset();
}

void TutorialManager::NextStep() {
  if (!_playing) return;
  EndStep();
  // With three steps, _step 1 leads to ShowStep(2), while at _step 2 the test 3 < 3 fails and the
  // stage ends.
  if (_step + 1 < static_cast<int>(_stage->steps.size())) {
    ShowStep(_step + 1);
    return;
  }
  const std::string name = _stageName;
  StopStage();
  _stage.reset();
  onStageFinished.InvokeGuarded([&name] { return "Tutorial stage end of " + name; }, name);
}

// target is read only when hole is true and must not be null then. Without a hole the first
// dimming piece covers the whole canvas and the other three are empty.
void TutorialManager::PlaceDimming(bool hole, const RectTransform* target) {
  auto* root = RectTransform::Of(_overlay->transform());
  const Rect canvasRect = root->rect();
  const float w = canvasRect.width, h = canvasRect.height;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (hole) {
    // The target's bounds in the overlay's units, from its lower-left corner. The target's
    // canvas may see it through a camera, so its corners go through the screen.
    Vector3 c[4];
    target->GetWorldCorners(c);
    Canvas* targetCanvas = target->gameObject()->GetComponentInParent<Canvas>();
    if (targetCanvas) targetCanvas = targetCanvas->rootCanvas();
    const Canvas* overlayCanvas = _overlay->GetComponent<Canvas>();
    x0 = y0 = 1e30f;
    x1 = y1 = -1e30f;
    for (const Vector3& world : c) {
      Vector3 l = root->InverseTransformPoint(world);
      if (targetCanvas && overlayCanvas) {
        const Vector3 screen = targetCanvas->WorldToScreen(world);
        const Vector2 local = overlayCanvas->ScreenToCanvasPoint({screen.x, screen.y});
        l = Vector3(local.x, local.y, 0.0f);
      }
      // Local coordinates count from the pivot; subtracting the rectangle's origin makes them
      // count from its lower-left corner. With canvasRect.x at -500, a local x of -100 becomes
      // 400.
      x0 = std::min(x0, l.x - canvasRect.x);
      y0 = std::min(y0, l.y - canvasRect.y);
      x1 = std::max(x1, l.x - canvasRect.x);
      y1 = std::max(y1, l.y - canvasRect.y);
    }
    // The lower edge is clamped first because it is then the lower limit for the upper one. On a
    // canvas 1000 wide, a target at 1200..1300 gives x0 = x1 = 1000, an empty hole instead of a
    // negative width.
    x0 = std::clamp(x0, 0.0f, w);
    x1 = std::clamp(x1, x0, w);
    y0 = std::clamp(y0, 0.0f, h);
    y1 = std::clamp(y1, y0, h);
  }
  // Strips below and above the hole span the full width; the other two fill its left and right
  // sides. On a 1000 x 800 canvas with a hole at x 400..600, y 100..200, they measure 1000 x 100,
  // 1000 x 600, 400 x 100 and 400 x 100. The hole's centre, 150, is below 400, so the panel goes
  // to the top.
  const Rect parts[4] = {
      hole ? Rect::MinMaxRect(0, 0, w, y0) : Rect(0, 0, w, h),
      hole ? Rect::MinMaxRect(0, y1, w, h) : Rect(),
      hole ? Rect::MinMaxRect(0, y0, x0, y1) : Rect(),
      hole ? Rect::MinMaxRect(x1, y0, w, y1) : Rect(),
  };
  for (int i = 0; i < 4; ++i) {
    _dim[i]->SetSizeDelta(parts[i].size());
    _dim[i]->SetAnchoredPosition(parts[i].position());
  }
  // The text panel goes to the half of the screen away from the target.
  const bool top = hole && (y0 + y1) * 0.5f < h * 0.5f;
  _panel->SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
  _panel->SetPivot({0.5f, top ? 1.0f : 0.0f});
  _panel->SetSizeDelta({-80, kPanelHeight});
  // Anchors and pivot share the chosen edge, so the offset changes sign to push the panel inwards
  // from either one.
  _panel->SetAnchoredPosition({0, top ? -kPanelMargin : kPanelMargin});
}

void TutorialManager::Update() {
  if (!_playing || !_stage || _step < 0) return;
  const TutorialStage::Step& step = _stage->steps[static_cast<size_t>(_step)];
  if (step.advance == TutorialStage::Advance::Wait) {
    _waited += Time::unscaledDeltaTime();
    if (_waited >= step.seconds) {
      NextStep();
      // NextStep may have cleared _stage, which leaves the step reference dangling, so nothing
      // below may run.
      return;
    }
  }
  // Follow the target if it moved.
  if (GameObject* target = FindTarget(step.target))
    if (auto* rt = RectTransform::Of(target->transform())) PlaceDimming(true, rt);
}

void TutorialManager::OnDestroy() {
  EndStep();
  // The overlay is created without a parent, so it does not go away with the manager's own object.
  if (_overlay) Destroy(_overlay.Get());
}

}  // namespace engine
