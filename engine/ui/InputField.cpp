/*
 * Typed text, erasing and the text setters all end in Assign, which cleans the new text, cuts it
 * to the limit, stores it, refreshes the visuals and then raises the change event. Focus works as
 * a round trip: activating or deactivating asks the UI module, and SetFocused is where the flag
 * flips and the end-edit event is raised. Typing, erasing and submitting do nothing until that
 * flag is set.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIModule.h"

namespace engine {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so any other byte starts a character.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

std::size_t CountCodePoints(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}

// The first `count` characters of s.
std::string_view Prefix(std::string_view s, std::size_t count) {
  // Stops at the first byte of the character after the last one kept, so no character is split.
  // With "aéb" (4 bytes) and count 2 it stops at i = 3 and keeps "aé".
  std::size_t i = 0;
  for (std::size_t seen = 0; i < s.size(); ++i) {
    if (!IsContinuation(static_cast<unsigned char>(s[i]))) {
      if (seen == count) break;
      ++seen;
    }
  }
  return s.substr(0, i);
}

// Drops control characters (line breaks, tabs): the field holds one line. Bytes that are not
// UTF-8 (a Latin-1 keyboard's, say) become U+FFFD, so the text can be saved and read back.
std::string Printable(std::string_view text) {
  const std::string s = Utf8::Valid(text);
  std::string out;
  out.reserve(s.size());
  for (char ch : s)
    if (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7F) out.push_back(ch);
  return out;
}

}  // namespace

void InputField::Awake() {
  Selectable::Awake();
  Show();
}

void InputField::Assign(std::string text, bool notify) {
  // Cleaning comes before the count, since dropped control characters must not use up the limit.
  text = Printable(text);
  if (characterLimit > 0 && CountCodePoints(text) > static_cast<std::size_t>(characterLimit))
    text = std::string(Prefix(text, static_cast<std::size_t>(characterLimit)));
  // Compared after cleaning and cutting, so typing into a full field raises no event.
  if (text == _text) return;
  _text = std::move(text);
  Show();
  if (notify) onValueChanged.InvokeGuarded([this] { return "InputField value change of " + Describe(); }, _text);
}

void InputField::SetText(std::string text) { Assign(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Assign(std::move(text), false); }

void InputField::Show() {
  if (Label* l = textComponent.Get()) l->SetText(_text);
  if (Graphic* p = placeholder.Get()) p->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  Engine::Instance().GetModule<UIModule>().Focus(this);
}

void InputField::DeactivateInputField() {
  if (_focused) Engine::Instance().GetModule<UIModule>().Focus(nullptr);
}

void InputField::SetFocused(bool focused) {
  if (_focused == focused) return;
  // Set before the event, so a handler that deactivates the field again finds it unfocused and
  // does not recurse.
  _focused = focused;
  if (!focused) onEndEdit.InvokeGuarded([this] { return "InputField end edit of " + Describe(); }, _text);
}

void InputField::ProcessTypedText(std::string_view utf8) {
  if (!_focused || !IsInteractable()) return;
  Assign(_text + std::string(utf8), true);
}

void InputField::ProcessBackspace() {
  if (!_focused || !IsInteractable() || _text.empty()) return;
  // Walks back from the last byte to the first byte of its character: for "aé" cut goes from 2 to
  // 1, leaving "a".
  std::size_t cut = _text.size() - 1;
  while (cut > 0 && IsContinuation(static_cast<unsigned char>(_text[cut]))) --cut;
  Assign(_text.substr(0, cut), true);
}

void InputField::ProcessSubmit() {
  if (_focused) DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

}  // namespace engine
