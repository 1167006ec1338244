#pragma once
// The plovinar program: sets up the engine from the options, runs the scene frame by frame in
// the headless runner or the window, and quits in order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

class InputScript;

// The body the frame loop runs in: headless (nothing to show) or a window.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Before each frame: takes the platform's events into the engine. False once the user has
  // closed the program (the loop then quits in order).
  virtual bool PollEvents(engine::Engine&) { return true; }
  // After each frame (frame counts from 1): shows it.
  virtual void EndFrame(engine::Engine&, int /*frame*/) {}
  // Frames paced to the clock rather than run as fast as possible.
  virtual bool Realtime() const = 0;
};

// What the program runs: by default the game's scenes, starting with the main scene. Tests give
// their own.
struct ProgramScenes {
  std::function<void(engine::Engine&)> registerScenes;
  std::string first;
};
ProgramScenes GameScenes();

// Makes the window front end (null and a logged error when it cannot open).
using WindowFactory = std::function<std::unique_ptr<FrontEnd>(const Options&, engine::Engine&)>;

// The fixed frame time of every run.
inline constexpr float kFrameTime = 1.0f / 60.0f;

// The file in the data folder whose lock the running game holds.
inline constexpr const char* kDataFolderLockFile = "plovinar.lock";

// Runs the program with parsed options; returns the exit status: 0 after a normal quit, and
// kExitCannotStart (no window, or the run stopped on an error), kExitBadCommandLine (the
// script, the log or the screenshot file is unusable), kExitDataFolderInUse (another game holds
// the data folder) or kExitNoDataFolder (none found, or it cannot be made or locked). A refused
// start writes nothing. The process-wide settings it changes (data folder, screen size, log
// sink, signal handlers) are put back before it returns.
int RunProgram(const Options& options, const ProgramScenes& scenes = GameScenes());

// Runs frames until the engine quits, the frame or time limit is reached, the front end is
// closed or SIGINT/SIGTERM arrives; then quits the engine in order. Returns the frames run.
int RunFrames(engine::Engine& engine, const Options& options, InputScript* script, FrontEnd& frontEnd);

// The whole program: parses args (after the program name), prints --help, runs. Exit status
// kExitBadCommandLine for a bad command line.
int Main(const std::vector<std::string>& args);

// Installed by the window code when it is built into the program.
void SetWindowFactory(WindowFactory factory);

}  // namespace app
