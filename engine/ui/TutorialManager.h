#pragma once
// TutorialManager: the tutorial overlay. A scene-wide service: Instance() finds the manager in
// the loaded scenes or makes one (never while a scene unloads or the program quits).
//
//   TutorialManager::Instance()->Initialize();              // loads the stages, builds the overlay
//   TutorialManager::Instance()->PlayStage("Intro_BasicOperation", true);
//
// The overlay is its own screen-space canvas drawn above the game's UI (sortingOrder 1000): a
// dimming over the screen, the step's text on a panel, and for a step with a target a hole in
// the dimming over the target (the target stays usable, nothing else is). Steps follow the
// stage file (TutorialStage.h). When the last step ends the overlay hides and onStageFinished
// is raised with the stage's name. A target that cannot be found makes its step a tap step
// (with a warning).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/TutorialStage.h"

namespace engine {

class Button;
class GameObject;
class Image;
class Label;
class RectTransform;

class TutorialManager : public Component {
 public:
  static TutorialManager* Instance();

  // The stages file read by Initialize (relative paths are under Application::ContentPath()).
  std::string stagesPath = "tutorial/stages.json";
  int overlaySortingOrder = 1000;

  // Loads the stages (an unreadable file is logged and leaves none) and builds the overlay,
  // hidden. Initializing again reloads the stages.
  void Initialize();
  bool IsInitialized() const { return _initialized; }
  // Replaces the stages (for content made in code).
  void SetStages(std::vector<TutorialStage> stages);
  const std::vector<TutorialStage>& stages() const { return _stages; }

  // Prepares the named stage; with autoStart it begins at once, else at StartStage. False (with
  // a warning) when there is no such stage. Playing a stage ends the one playing.
  bool PlayStage(const std::string& name, bool autoStart = true);
  void StartStage();
  // Ends the playing stage now (no finished event).
  void StopStage();

  bool isPlaying() const { return _playing; }
  const std::string& currentStage() const { return _stageName; }
  int currentStepIndex() const { return _step; }
  // The text shown now ("" when hidden).
  std::string currentText() const;

  SceneEvent<std::string> onStageFinished;

  void Update() override;
  void OnDestroy() override;

 private:
  void BuildOverlay();
  void ShowStep(int index);
  void NextStep();
  void EndStep();
  GameObject* FindTarget(const std::string& target) const;
  void PlaceDimming(bool hole, const RectTransform* target);

  std::vector<TutorialStage> _stages;
  // The prepared or playing stage, a copy: Initialize and SetStages may replace the list under it.
  std::optional<TutorialStage> _stage;
  std::string _stageName;
  int _step = -1;
  bool _playing = false;
  bool _initialized = false;
  float _waited = 0.0f;

  Ref<GameObject> _overlay;
  Ref<Button> _catcher;
  Ref<RectTransform> _dim[4];
  Ref<RectTransform> _panel;
  Ref<Label> _text;
  Ref<Button> _targetButton;
};

}  // namespace engine
