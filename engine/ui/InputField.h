#pragma once
// InputField: a single-line text the player types into.
//
// A click focuses the field (the UI module keeps one focused field); while focused it takes the
// text the front end types (UIModule::InjectText, InjectKey), a backspace removes the last
// character and Enter ends the edit. Ending the edit (Enter, a press elsewhere, disabling the
// field, DeactivateInputField) raises onEndEdit with the text. onValueChanged is raised at every
// change of the text, typed or set. characterLimit (0: none) counts characters, not bytes.
// The text component shows the text; the placeholder shows while the text is empty.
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
  int characterLimit = 0;
  SceneEvent<std::string> onValueChanged;
  SceneEvent<std::string> onEndEdit;

  const std::string& text() const { return _text; }
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);

  bool isFocused() const { return _focused; }
  void ActivateInputField();
  void DeactivateInputField();

  // Typed input while focused (ignored otherwise or when not interactable).
  void ProcessTypedText(std::string_view utf8);
  void ProcessBackspace();
  void ProcessSubmit();

  void OnPointerClick(const PointerEventData& e) override;
  void Awake() override;
  void OnDisable() override;

 private:
  friend class UIModule;
  void Assign(std::string text, bool notify);
  void Show();
  void SetFocused(bool focused);  // the UI module's side of focus changes

  std::string _text;
  bool _focused = false;
};

}  // namespace engine
