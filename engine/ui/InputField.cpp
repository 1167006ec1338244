#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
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
  if (Label* l = textComponent.Get()) l->SetText(_text + _composition);
  if (Graphic* p = placeholder.Get()) p->SetEnabled(_text.empty() && _composition.empty());
  _caretClock = 0.0f;  // the caret shows at once after every change
  PlaceCaret();
}

void InputField::SetComposition(std::string utf8) {
  if (!_focused) utf8.clear();
  utf8 = Printable(utf8);
  if (utf8 == _composition) return;
  _composition = std::move(utf8);
  Show();
}

// The caret sits after the shown text: its horizontal place follows the text component's
// alignment and the text's measured width, vertically it is centred on the text's lines.
void InputField::PlaceCaret() {
  Graphic* c = caret.Get();
  if (!c) return;
  const bool on = _focused && IsInteractable() && std::fmod(_caretClock, 2.0f * caretBlinkSeconds) < caretBlinkSeconds;
  if (c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
  const Label* l = textComponent.Get();
  RectTransform* rt = c->rectTransform();
  const RectTransform* box = l ? l->rectTransform() : nullptr;
  if (!on || !rt || !box) return;
  const Rect r = box->rect();
  const float width = l->PreferredSize().x;
  const int column = static_cast<int>(l->alignment) % 3;  // left, centre, right
  const float x = column == 0 ? r.xMin() + width : column == 1 ? r.center().x + width * 0.5f : r.xMax();
  // Anchored at the middle of the text's left edge; the caret's left edge at x.
  rt->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  rt->SetAnchoredPosition({x - r.xMin() + rt->rect().width * rt->pivot().x, 0.0f});
}

void InputField::LateUpdate() {
  if (!_focused) return;
  _caretClock += Time::unscaledDeltaTime();
  PlaceCaret();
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
  _focused = focused;
  if (!focused) _composition.clear();
  Show();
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
