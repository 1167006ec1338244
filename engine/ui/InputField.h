#pragma once
// InputField: a single-line text the player types into.
//
// A click focuses the field (the UI module keeps one focused field); while focused it takes the
// text the front end types (UIModule::InjectText, InjectKey), a backspace removes the last
// character and Enter ends the edit. Ending the edit (Enter, a press elsewhere, disabling the
// field, DeactivateInputField) raises onEndEdit with the text. onValueChanged is raised at every
// change of the text, typed or set. characterLimit (0: none) counts characters, not bytes.
// The text component shows the text; the placeholder shows while the text is empty.
//
// While focused the field shows the caret (a graphic the scene makes, a child of the text
// component), blinking every caretBlinkSeconds of unscaled time, just after the shown text as
// the text component lays it out (its alignment, the measured width). The IME's composition
// (UIModule::InjectComposition: the text being composed, not yet committed) shows after the
// text in the text component, but is no part of text(); it is dropped when the edit ends.
#include <string>
#include <string_view>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Label;

class InputField : public Selectable {
 public:
  Ref<Label> textComponent;
  Ref<Graphic> placeholder;
  Ref<Graphic> caret;
  float caretBlinkSeconds = 0.5f;
  int characterLimit = 0;
  SceneEvent<std::string> onValueChanged;
  SceneEvent<std::string> onEndEdit;

  const std::string& text() const { return _text; }
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);

  bool isFocused() const { return _focused; }
  const std::string& composition() const { return _composition; }
  // The IME's text being composed (empty: none); ignored while not focused.
  void SetComposition(std::string utf8);
  void ActivateInputField();
  void DeactivateInputField();

  // Typed input while focused (ignored otherwise or when not interactable).
  void ProcessTypedText(std::string_view utf8);
  void ProcessBackspace();
  void ProcessSubmit();

  void OnPointerClick(const PointerEventData& e) override;
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  friend class UIModule;
  void Assign(std::string text, bool notify);
  void Show();
  void PlaceCaret();
  void SetFocused(bool focused);  // the UI module's side of focus changes

  std::string _text;
  std::string _composition;
  bool _focused = false;
  float _caretClock = 0.0f;
};

}  // namespace engine
