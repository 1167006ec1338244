/*
 * Carries a run from the command line to its exit status. Main() parses the arguments and
 * RunProgram() prepares the process: it loads the script, checks the screenshot path, finds and
 * locks the data folder, opens the log, and only then changes process-wide settings. It builds the
 * engine and a front end and hands both to RunFrames(), which steps the game until something ends
 * it. The set-up is held by local objects whose destructors undo it in reverse order, so the order
 * of their declarations matters.
 */
#include "app/Program.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <thread>
#include <unistd.h>

#include "app/InputScript.h"
#include "app/LogFile.h"
#include "app/QuitSignal.h"
#include "app/RegularFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/render/Screen.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/FolderLock.h"
#include "scenes/MainScene.h"

namespace app {
namespace {

// Keeps the base PollEvents(), which always returns true, so a headless run ends by a limit, a
// signal or a quit from the script or the game.
class HeadlessFrontEnd : public FrontEnd {
 public:
  explicit HeadlessFrontEnd(bool realtime) : _realtime(realtime) {}
  bool Realtime() const override { return _realtime; }

 private:
  bool _realtime;
};

// A static inside the function is built on first use, so the window code may register its factory
// during static initialization, whatever the order of the source files.
WindowFactory& Windows() {
  static WindowFactory factory;
  return factory;
}

// The screenshot file can be written: checked at start so that a wrong path fails before the
// session runs rather than after it. A file made for the check is removed again.
void CheckWritable(const std::string& path) {
  // O_EXCL makes the open succeed only if this call created the file, so the unlink below cannot
  // remove one that was there before.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd >= 0) {
    ::close(fd);
    ::unlink(path.c_str());
    return;
  }
  // Opened without O_TRUNC, so the old picture stays intact if the run ends before a new one is
  // written.
  if (errno == EEXIST) fd = OpenRegularFile(path, O_WRONLY);  // an existing one is replaced at the end
  if (fd < 0) {
    const int error = errno;
    throw UserFileError(path + ": cannot be written: " + std::strerror(error));
  }
  ::close(fd);
}

// SIGXFSZ ignored for the run, so a write beyond a file-size limit fails with EFBIG (which the
// saves report) instead of killing the game before its saves ran.
class IgnoreFileSizeSignal {
 public:
  IgnoreFileSizeSignal() { ::sigaction(SIGXFSZ, &kIgnore, &_previous); }
  ~IgnoreFileSizeSignal() { ::sigaction(SIGXFSZ, &_previous, nullptr); }
  IgnoreFileSizeSignal(const IgnoreFileSizeSignal&) = delete;
  IgnoreFileSizeSignal& operator=(const IgnoreFileSizeSignal&) = delete;

 private:
  static inline const struct sigaction kIgnore = [] {
    struct sigaction a {};
    a.sa_handler = SIG_IGN;
    sigemptyset(&a.sa_mask);
    return a;
  }();
  struct sigaction _previous {};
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

// Limits and signals are tested before a frame starts, so "--frames 3" steps three times and
// returns 3. Script commands go in ahead of the step, and that step is the first to see them.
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
    if (options.frames && frame >= *options.frames) break;
    // The same 1e-6 as in InputScript::Feed(). As this test comes first, a command at 1.0 does not
    // run under "--seconds 1".
    if (options.seconds && engine::Time::unscaledTimeAsDouble() + 1e-6 >= *options.seconds) break;
    if (!frontEnd.PollEvents(engine)) break;
    if (script) script->Feed(engine::Time::unscaledTimeAsDouble(), engine);
    // The script may just have quit the engine, which must then not be stepped again.
    if (engine.HasQuit()) break;
    engine.Step(kFrameTime);
    ++frame;
    frontEnd.EndFrame(engine, frame);
    if (frontEnd.Realtime()) {
      // Sleeps to a point counted from the start, not for a length of time, so delays do not add
      // up: frame 120 is due 2 s after the start, and after a slow frame the next ones catch up
      // without sleeping.
      std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(frameTime * frame));
    }
  }
  // Every break leads here, so a signal or a limit ends in the same ordered quit as the script's.
  // An exception from a step does not pass here.
  engine.Quit();
  return frame;
}

namespace {

// The data folder of the run (made when missing), or a message on stderr and the exit status.
std::optional<std::string> DataFolder(const Options& options, int& status) {
  std::string folder;
  try {
    // A given folder is made absolute and tidied as text: "saves/../data/" under /home/u becomes
    // "/home/u/data/", and the loop then drops the last slash. The size test keeps "/" itself from
    // becoming empty.
    folder = options.dataDir.empty() ? engine::Application::UserFolder(engine::Application::kDataFolder)
                                     : std::filesystem::absolute(options.dataDir).lexically_normal().string();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    engine::File::CreateFolders(folder);
  } catch (const std::exception& e) {
    std::cerr << "plovinar: " << e.what() << (options.dataDir.empty() ? ", or give --data-dir DIR" : "") << "\n";
    status = kExitNoDataFolder;
    return std::nullopt;
  }
  return folder;
}

}  // namespace

int RunProgram(const Options& options, const ProgramScenes& scenes) {
  // Everything that can refuse the start is checked before anything is written: a refused
  // start changes nothing (the log of a game already running on the folder included).
  std::optional<InputScript> script;
  if (!options.script.empty()) {
    try {
      script = InputScript::Load(options.script);
    } catch (const ScriptError& e) {
      std::cerr << "plovinar: " << e.what() << "\n";
      return kExitBadCommandLine;
    }
  }
  try {
    if (!options.screenshot.empty()) CheckWritable(options.screenshot);
  } catch (const UserFileError& e) {
    std::cerr << "plovinar: the screenshot " << e.what() << "\n";
    return kExitBadCommandLine;
  }
  int status = 0;
  const std::optional<std::string> dataFolder = DataFolder(options, status);
  if (!dataFolder) return status;
  // One game per data folder, held for the run.
  std::optional<engine::FolderLock> lock;
  try {
    lock.emplace(*dataFolder, kDataFolderLockFile);
  } catch (const engine::FolderInUseError& e) {
    std::cerr << "plovinar: " << e.what() << "; quit that game first, or give another --data-dir\n";
    return kExitDataFolderInUse;
  } catch (const engine::IOError& e) {
    std::cerr << "plovinar: " << e.what() << "\n";
    return kExitNoDataFolder;
  }
  // Opened only once the lock is held, because the LogFile constructor empties the file, which
  // could be the one a running game is writing to.
  std::optional<LogFile> logFile;
  if (!options.log.empty()) {
    try {
      logFile.emplace(options.log);
    } catch (const UserFileError& e) {
      std::cerr << "plovinar: the log file " << e.what() << "\n";
      return kExitBadCommandLine;
    }
  }
  // No setting has been changed at any return above. Declared after the lock and the log, it is
  // destroyed before them, so the settings are back before the log closes and the folder is
  // released.
  ProcessSettingsRestore restore;
  IgnoreFileSizeSignal fileSizeSignal;

  QuitSignal::Install();
  engine::Screen::SetSize(options.width, options.height);
  engine::Application::SetPersistentDataPath(*dataFolder);
  std::uint32_t seed = 0;
  if (options.seed) {
    seed = *options.seed;
  } else {
    seed = std::random_device{}();
    // Logged so that the run can be repeated with --seed; the log file is already open and
    // receives it.
    engine::Log::Info("Random seed " + std::to_string(seed));
  }
  // Seeded before the engine and the scenes exist, so that random numbers drawn while they are set
  // up follow the seed too.
  engine::Random::InitState(seed);

  try {
    engine::Engine engine;
    std::unique_ptr<FrontEnd> frontEnd;
    if (options.headless) {
      frontEnd = std::make_unique<HeadlessFrontEnd>(options.realtime);
    } else if (Windows()) {
      // The front end is declared after the engine it is given, so it is destroyed first on every
      // way out of this block.
      frontEnd = Windows()(options, engine);
      if (!frontEnd) return kExitCannotStart;
    } else {
      engine::Log::Error("This build has no window; run with --headless");
      return kExitCannotStart;
    }
    scenes.registerScenes(engine);
    engine.LoadScene(scenes.first);
    RunFrames(engine, options, script ? &*script : nullptr, *frontEnd);
    frontEnd.reset();
  } catch (...) {
    // The engine and the front end are already destroyed here, but logFile is still alive, so with
    // --log the reason ends up in the file.
    engine::Log::Error("plovinar stopped: " + engine::DescribeException(std::current_exception()));
    return kExitCannotStart;
  }
  return 0;
}

int Main(const std::vector<std::string>& args) {
  Options options;
  try {
    options = ParseOptions(args);
    // Tested only after the whole command line has parsed, and before RunProgram() touches any
    // file or setting.
    if (options.help) {
      std::cout << HelpText();
      return 0;
    }
  } catch (const OptionsError& e) {
    return ReportOptionsError("plovinar", e);
  }
  return RunProgram(options);
}

}  // namespace app
