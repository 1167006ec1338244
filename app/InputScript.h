#pragma once
// Scripted input: commands at game times, fed to the engine's input injection as the game runs.
//
// One command a line, "<seconds> <command> [args]", seconds of game time from the start (the
// unscaled clock, so a time scale does not move them). A '#' at the start of a word begins a
// comment that runs to the end of the line; blank lines are skipped. Commands:
//   tap X Y      touch 0 down, and up on the next frame    down X Y / move X Y / up [X Y]
//   text TEXT    typed text (the rest of the line) to the focused input field
//   key NAME     a key pressed and released (Return, Escape, BackSpace, Left, A, 0, F1, ...)
//   pause / resume   the application-pause signal          quit   an ordered quit
// Positions are screen pixels from the bottom-left corner. Commands run in time order; those at
// the same time keep their line order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {
class Engine;
}

namespace app {

struct ScriptCommand {
  enum class Kind { Tap, Down, Move, Up, Text, Key, Pause, Resume, Quit };
  double time = 0;
  Kind kind = Kind::Tap;
  std::optional<engine::Vector2> position;
  std::string text;
  engine::KeyCode key = engine::KeyCode::None;
  int line = 0;
};

// A script that cannot be run; what() is "<source>:<line>: <reason>".
class ScriptError : public engine::IOError {
 public:
  using engine::IOError::IOError;
};

// The key a script or the window names (as in "key BackSpace"), or KeyCode::None.
engine::KeyCode KeyFromName(std::string_view name);

class InputScript {
 public:
  InputScript() = default;
  // Parses a whole script; source names it in errors. Throws ScriptError.
  static InputScript Parse(std::string_view text, const std::string& source);
  // Reads and parses a file. Throws ScriptError (also when the file cannot be read, is not a
  // regular file or holds more than 16 MB).
  static InputScript Load(const std::string& path);

  const std::vector<ScriptCommand>& commands() const { return _commands; }
  bool Finished() const { return _next >= _commands.size(); }

  // Runs every command due at game time `now` (not yet run) on engine.
  void Feed(double now, engine::Engine& engine);

 private:
  std::vector<ScriptCommand> _commands;
  size_t _next = 0;
};

// Sends a key press and release to the key layer and, for the editing keys, to the focused
// input field (Return ends the edit, BackSpace deletes a character).
void PressKey(engine::Engine& engine, engine::KeyCode key);

}  // namespace app
