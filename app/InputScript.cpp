/*
 * Turns script text into a list of commands sorted by time and plays that list into the engine
 * while the game runs. Load() reads the file and hands its text to Parse(), which checks every
 * line in full, so a script with a fault is refused before any command has run. Feed() is then
 * called once a frame with the game time and moves an index through the list, so each command runs
 * once. Touch commands go to the input injector, text to the UI module, and keys through
 * PressKey() to both.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "app/RegularFile.h"
#include "engine/core/Engine.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/UIModule.h"

namespace app {
namespace {

using engine::KeyCode;

// Searched before the single-character and function-key rules in KeyFromName(). Names match
// exactly, case included, and two spellings may lead to one key, as "BackSpace" and "Backspace"
// do.
constexpr std::pair<std::string_view, KeyCode> kNamedKeys[] = {
    {"Return", KeyCode::Return},       {"Enter", KeyCode::Return},      {"Escape", KeyCode::Escape},
    {"BackSpace", KeyCode::Backspace}, {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},
    {"Space", KeyCode::Space},         {"Delete", KeyCode::Delete},     {"Insert", KeyCode::Insert},
    {"Home", KeyCode::Home},           {"End", KeyCode::End},           {"PageUp", KeyCode::PageUp},
    {"PageDown", KeyCode::PageDown},   {"Left", KeyCode::LeftArrow},    {"Right", KeyCode::RightArrow},
    {"Up", KeyCode::UpArrow},          {"Down", KeyCode::DownArrow},    {"LeftShift", KeyCode::LeftShift},
    {"RightShift", KeyCode::RightShift}, {"LeftControl", KeyCode::LeftControl},
    {"RightControl", KeyCode::RightControl}, {"LeftAlt", KeyCode::LeftAlt}, {"RightAlt", KeyCode::RightAlt},
};

// Offsets a key code by n within a run of consecutive codes.
KeyCode Nth(KeyCode first, int n) { return static_cast<KeyCode>(static_cast<int>(first) + n); }

// The line up to a comment: a '#' that starts a word begins one and runs to the end of the line.
std::string_view WithoutComment(std::string_view line) {
  // A '#' inside a word is kept: "text a#b # note" is cut to "text a#b ", and Trim() then drops
  // the last space.
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  return line;
}

// The '\r' is dropped at the end only, so that files with CRLF line ends parse like the rest.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Splits off the first space-separated word of s.
std::string_view NextWord(std::string_view& s) {
  // Both the word and what is left are views into the caller's text, nothing is copied. With "1.5
  // tap 10 20" the word is "1.5" and s becomes "tap 10 20"; an empty s gives an empty word, which
  // callers take as a missing argument.
  s = Trim(s);
  const size_t end = std::min(s.find_first_of(" \t"), s.size());
  std::string_view word = s.substr(0, end);
  s.remove_prefix(end);
  s = Trim(s);
  return word;
}

// True only when the whole text is one finite number. from_chars stops at the first character that
// does not fit, so "1.5s" is caught by the pointer test, and it reads "inf" and "nan", which
// isfinite() turns away.
bool ParseFloat(std::string_view text, double& out) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

}  // namespace

KeyCode KeyFromName(std::string_view name) {
  for (const auto& [n, k] : kNamedKeys)
    if (n == name) return k;
  // Letters give the same key in either case, 'c' and 'C' both being A + 2. This and the digits
  // rely on KeyCode numbering A to Z and Alpha0 to Alpha9 without gaps.
  if (name.size() == 1) {
    const char c = name[0];
    if (c >= 'A' && c <= 'Z') return Nth(KeyCode::A, c - 'A');
    if (c >= 'a' && c <= 'z') return Nth(KeyCode::A, c - 'a');
    if (c >= '0' && c <= '9') return Nth(KeyCode::Alpha0, c - '0');
  }
  // "F" alone was taken as a letter above. For "F12" the digits give n = 12 and the key is F1 +
  // 11; "F0" and "F13" fall outside 1 to 12 and end as None.
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    int n = 0;
    const auto [ptr, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    if (ec == std::errc() && ptr == name.data() + name.size() && n >= 1 && n <= 12) return Nth(KeyCode::F1, n - 1);
  }
  return KeyCode::None;
}

InputScript InputScript::Parse(std::string_view text, const std::string& source) {
  using Kind = ScriptCommand::Kind;
  static constexpr std::pair<std::string_view, Kind> kCommands[] = {
      {"tap", Kind::Tap},   {"down", Kind::Down},   {"move", Kind::Move},     {"up", Kind::Up},  {"text", Kind::Text},
      {"key", Kind::Key},   {"pause", Kind::Pause}, {"resume", Kind::Resume}, {"quit", Kind::Quit},
  };
  InputScript script;
  int lineNumber = 0;
  size_t start = 0;
  // The test is <= so that text without a final newline ends properly: the last line sets end to
  // text.size() and start to one past it, which stops the loop. Text that does end in a newline
  // gives one more empty line, skipped below.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view rest = Trim(WithoutComment(text.substr(start, end - start)));
    start = end + 1;
    // Counted before blank and comment lines are skipped, so that the number in an error is the
    // line's number in the file.
    ++lineNumber;
    if (rest.empty()) continue;

    auto fail = [&](const std::string& why) {
      throw ScriptError(source + ":" + std::to_string(lineNumber) + ": " + why);
    };
    ScriptCommand cmd;
    cmd.line = lineNumber;
    const std::string_view timeText = NextWord(rest);
    if (!ParseFloat(timeText, cmd.time) || cmd.time < 0) fail("expected a time in seconds, got '" + std::string(timeText) + "'");
    const std::string_view name = NextWord(rest);
    if (name.empty()) fail("missing command after the time");
    const auto found = std::find_if(std::begin(kCommands), std::end(kCommands), [&](const auto& c) { return c.first == name; });
    if (found == std::end(kCommands)) fail("unknown command '" + std::string(name) + "'");
    cmd.kind = found->second;

    // Reads X and Y off the front of rest. For an optional position with nothing left,
    // cmd.position stays unset, which Feed() reads as "lift where the touch is"; a lone X is still
    // an error.
    auto position = [&](bool optional) {
      if (optional && rest.empty()) return;
      double x = 0, y = 0;
      const std::string_view xs = NextWord(rest), ys = NextWord(rest);
      if (!ParseFloat(xs, x) || !ParseFloat(ys, y)) fail(std::string(name) + ": expected X Y in pixels");
      cmd.position = engine::Vector2(static_cast<float>(x), static_cast<float>(y));
    };
    switch (cmd.kind) {
      case Kind::Tap:
      case Kind::Down:
      case Kind::Move: position(false); break;
      case Kind::Up: position(true); break;
      case Kind::Text:
        if (rest.empty()) fail("text: nothing to type");
        // The rest of the line is taken as it stands, so spaces between words survive, while those
        // at its ends and a trailing comment are already gone. Clearing rest keeps the leftover
        // check below from refusing the text.
        cmd.text = std::string(rest);
        rest = {};
        break;
      case Kind::Key: {
        const std::string_view keyName = NextWord(rest);
        cmd.key = KeyFromName(keyName);
        if (cmd.key == KeyCode::None) fail("key: unknown key '" + std::string(keyName) + "'");
        break;
      }
      case Kind::Pause:
      case Kind::Resume:
      case Kind::Quit: break;
    }
    // Each case has consumed its own arguments by now, so whatever remains is one too many, as the
    // 30 in "tap 10 20 30".
    if (!rest.empty()) fail(std::string(name) + ": unexpected '" + std::string(rest) + "'");
    script._commands.push_back(std::move(cmd));
  }
  // Feed() stops at the first command that is not yet due, so the list must be in time order. The
  // sort is stable because a "down" and a "move" at the same time have to keep their line order.
  std::stable_sort(script._commands.begin(), script._commands.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
  return script;
}

InputScript InputScript::Load(const std::string& path) {
  std::string text;
  try {
    text = ReadRegularFile(path);
  } catch (const UserFileError& e) {
    // Callers then have one exception type to catch for an unreadable file and a malformed line
    // alike.
    throw ScriptError(e.what());
  }
  return Parse(text, path);
}

// Press and release are both injected in the same call. Only Return and Backspace are passed on to
// the UI; other keys reach just the key layer, and characters are typed with the text command.
void PressKey(engine::Engine& engine, KeyCode key) {
  engine::InputInjector::KeyDown(key);
  engine::InputInjector::KeyUp(key);
  auto& ui = engine.GetModule<engine::UIModule>();
  if (key == KeyCode::Return) ui.InjectKey(engine::UIKey::Enter);
  if (key == KeyCode::Backspace) ui.InjectKey(engine::UIKey::Backspace);
}

void InputScript::Feed(double now, engine::Engine& engine) {
  using Kind = ScriptCommand::Kind;
  using engine::InputInjector;
  // A hair of slack so that "1.0" is due in the frame that starts at 60 steps of 1/60 s.
  constexpr double kSlack = 1e-6;
  // Several commands may be due in one frame and all run in this call. HasQuit() is asked again
  // before each one, so nothing listed after a "quit" runs.
  while (_next < _commands.size() && _commands[_next].time <= now + kSlack && !engine.HasQuit()) {
    const ScriptCommand& c = _commands[_next++];
    switch (c.kind) {
      // Parse() gives tap, down and move a position or throws, so it is dereferenced unchecked
      // here; only "up" may lack one.
      case Kind::Tap: InputInjector::Tap(0, *c.position); break;
      case Kind::Down: InputInjector::TouchBegin(0, *c.position); break;
      case Kind::Move: InputInjector::TouchMove(0, *c.position); break;
      case Kind::Up:
        if (c.position) InputInjector::TouchEnd(0, *c.position);
        else InputInjector::TouchEnd(0);
        break;
      case Kind::Text: engine.GetModule<engine::UIModule>().InjectText(c.text); break;
      case Kind::Key: PressKey(engine, c.key); break;
      case Kind::Pause: engine.SetApplicationPaused(true); break;
      case Kind::Resume: engine.SetApplicationPaused(false); break;
      case Kind::Quit: engine.Quit(); break;
    }
  }
}

}  // namespace app
