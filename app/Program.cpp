/*
 * Runs the program from its arguments to its exit status. Main parses the options and maps a bad
 * command line to 2; RunProgram then prepares the process-wide settings, builds the engine and a
 * front end, loads the first scene and hands over to RunFrames. Each frame polls events, feeds the
 * script, steps the engine and shows the result, in that order, so input affects the frame it
 * arrives in. Cleanup rests on destructors, which makes the order of declarations in RunProgram
 * matter.
 */
#include "app/Program.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <random>
#include <thread>

#include "app/InputScript.h"
#include "app/QuitSignal.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/render/Screen.h"
#include "engine/storage/Application.h"
#include "scenes/MainScene.h"

namespace app {
namespace {

class HeadlessFrontEnd : public FrontEnd {
 public:
  explicit HeadlessFrontEnd(bool realtime) : _realtime(realtime) {}
  bool Realtime() const override { return _realtime; }

 private:
  bool _realtime;
};

// The static is built on first use, so a factory can be set at any point of startup. It is empty
// until SetWindowFactory is called.
WindowFactory& Windows() {
  static WindowFactory factory;
  return factory;
}

// Writes the engine log to a file (flushed line by line, so a killed run keeps its lines) for
// as long as it lives.
class LogFile {
 public:
  explicit LogFile(const std::string& path) : _file(std::fopen(path.c_str(), "w")) {
    if (!_file) return;
    // The sink holds the raw file pointer, so the destructor must put the previous sink back
    // before it closes the file.
    _previous = engine::Log::SetSink([f = _file](engine::LogLevel level, std::string_view text) {
      std::fprintf(f, "%s%.*s\n", engine::Log::Prefix(level), static_cast<int>(text.size()), text.data());
      std::fflush(f);
    });
  }
  ~LogFile() {
    if (!_file) return;
    engine::Log::SetSink(_previous);
    std::fclose(_file);
  }
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  bool ok() const { return _file != nullptr; }

 private:
  std::FILE* _file;
  engine::Log::Sink _previous;
};

const char* SignalName(int signal) { return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal"; }

// Puts back what a run changed in the process.
struct ProcessSettingsRestore {
  ~ProcessSettingsRestore() {
    QuitSignal::Uninstall();
    engine::Screen::Reset();
    engine::Application::SetPersistentDataPath("");
  }
};

}  // namespace

ProgramScenes GameScenes() { return {scenes::RegisterScenes, scenes::kMainScene}; }

void SetWindowFactory(WindowFactory factory) { Windows() = std::move(factory); }

int RunFrames(engine::Engine& engine, const Options& options, InputScript* script, FrontEnd& frontEnd) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto frameTime = std::chrono::duration<double>(kFrameTime);
  int frame = 0;
  while (!engine.HasQuit()) {
    if (const int signal = QuitSignal::Received()) {
      engine::Log::Info(std::string("Quit on ") + SignalName(signal));
      break;
    }
    // Tested before the step with frame counting finished frames, so a limit of 3 gives exactly
    // three steps.
    if (options.frames && frame >= *options.frames) break;
    // The small slack keeps rounding in the summed frame times from adding one more frame.
    if (options.seconds && engine::Time::unscaledTimeAsDouble() + 1e-6 >= *options.seconds) break;
    if (!frontEnd.PollEvents(engine)) break;
    if (script) script->Feed(engine::Time::unscaledTimeAsDouble(), engine);
    // A quit from the script takes effect before the step, so that frame is neither run nor
    // counted.
    if (engine.HasQuit()) break;
    engine.Step(kFrameTime);
    ++frame;
    frontEnd.EndFrame(engine, frame);
    if (frontEnd.Realtime()) {
      // Each deadline is counted from the start, not from the last frame, so delays do not add up:
      // frame 60 is due one second after start. After a slow frame the passed deadlines return at
      // once until the loop has caught up.
      std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(frameTime * frame));
    }
  }
  engine.Quit();
  return frame;
}

int RunProgram(const Options& options, const ProgramScenes& scenes) {
  std::optional<LogFile> logFile;
  if (!options.log.empty()) {
    logFile.emplace(options.log);
    if (!logFile->ok()) {
      std::cerr << "plovinar: cannot write the log file " << options.log << "\n";
      return 1;
    }
  }
  // Declared after logFile, so it is destroyed first and the log file stays open while settings
  // are restored. It stands before the changes below, so early returns undo them too.
  ProcessSettingsRestore restore;
  std::optional<InputScript> script;
  if (!options.script.empty()) {
    try {
      script = InputScript::Load(options.script);
    } catch (const ScriptError& e) {
      std::cerr << "plovinar: " << e.what() << "\n";
      return 2;
    }
  }

  QuitSignal::Install();
  engine::Screen::SetSize(options.width, options.height);
  if (!options.dataDir.empty()) {
    engine::Application::SetPersistentDataPath(options.dataDir);
  } else {
    engine::Application::PersistentDataPath();  // the default folder, created at start
  }
  std::uint32_t seed = 0;
  if (options.seed) {
    seed = *options.seed;
  } else {
    seed = std::random_device{}();
    // Logged so that the run can be repeated by passing the number to --seed.
    engine::Log::Info("Random seed " + std::to_string(seed));
  }
  engine::Random::InitState(seed);

  // The engine is declared before the front end, so if something throws the front end still goes
  // first, as with the reset below. Both are gone by the time the handler logs the error.
  try {
    engine::Engine engine;
    std::unique_ptr<FrontEnd> frontEnd;
    if (options.headless) {
      frontEnd = std::make_unique<HeadlessFrontEnd>(options.realtime);
    } else if (Windows()) {
      frontEnd = Windows()(options, engine);
      if (!frontEnd) return 1;
    } else {
      engine::Log::Error("This build has no window; run with --headless");
      return 1;
    }
    scenes.registerScenes(engine);
    engine.LoadScene(scenes.first);
    RunFrames(engine, options, script ? &*script : nullptr, *frontEnd);
    frontEnd.reset();
  } catch (...) {
    engine::Log::Error("plovinar stopped: " + engine::DescribeException(std::current_exception()));
    return 1;
  }
  return 0;
}

int Main(const std::vector<std::string>& args) {
  Options options;
  try {
    options = ParseOptions(args);
    if (options.help) {
      std::cout << HelpText();
      return 0;
    }
  } catch (const OptionsError& e) {
    std::cerr << "plovinar: " << e.what() << "\nTry 'plovinar --help'.\n";
    return 2;
  }
  return RunProgram(options);
}

}  // namespace app
