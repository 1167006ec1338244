// The plovinar program: runs in-process with a small scene of its own, and the executable.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>


#include "app/LogFile.h"
#include "app/Options.h"
#include "app/Program.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/storage/Application.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace {

// Runs the program's frame loop in two ways: inside the test process through app::RunProgram with
// a one-object scene, and as a separate executable whose exit status and output are checked. In
// the in-process runs a component writes the current frame number into the data folder when it is
// disabled, so the text of save.txt shows both that the quit was orderly and in which frame it
// came. Static fields carry settings into that component and the screen size back out. The last
// test drives the log file class directly.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Saves on the way out, as the game's records do: the frame it was disabled in, into the data
// folder. Optionally sends itself a signal in the Update of a given frame.
class SavesOnDisable : public engine::Component {
 public:
  // Static because RunProgram builds the scene itself and the tests never hold the component. The
  // values outlive a test, so each test that needs a signal sets them before its run.
  static inline int signalAtFrame = 0;
  static inline int signalNumber = SIGTERM;
  static inline std::string screen;
  void Update() override {
    // Recorded during the run, since the screen size is back at its default once RunProgram has
    // returned.
    screen = std::to_string(engine::Screen::width()) + "x" + std::to_string(engine::Screen::height());
    if (engine::Time::frameCount() == signalAtFrame) std::raise(signalNumber);
  }
  void OnDisable() override {
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // OnDisable returns. Opening it truncates, so a later run in the same folder replaces the
    // earlier number.
    std::ofstream(engine::Application::PersistentDataPath() + "/save.txt") << engine::Time::frameCount();
  }
};

app::ProgramScenes TestScenes() {
  return {[](engine::Engine& e) {
            e.RegisterScene("Test", [](engine::Scene& s) { s.CreateGameObject("saver")->AddComponent<SavesOnDisable>(); });
          },
          "Test"};
}

class ProgramTest : public ::testing::Test {
 protected:
  // Without this reset, a frame number left by the signal test would make later runs in the same
  // process raise the signal again.
  void SetUp() override { SavesOnDisable::signalAtFrame = 0; }
  // Sets no frame or time limit, so a test must pass one in extra, or end the run by a script or a
  // signal.
  app::Options Headless(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--seed", "1", "--data-dir", dir / "data", "--log", dir / "log.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    return app::ParseOptions(args);
  }
  // Gives an empty string when save.txt does not exist, because ReadFile does not report a failed
  // open.
  std::string Saved() { return ReadFile(dir / "data/save.txt"); }
  test_support::TempFolder dir;
};

TEST_F(ProgramTest, RunsForTheFramesOrSecondsAskedThenQuitsInOrder) {
  // The headless clock advances 60 frames per simulated second: 0.5 s ends at frame 30. With both
  // limits given the earlier one wins, so 0.25 s stops at frame 15, well before 100.
  const struct {
    std::vector<std::string> args;
    const char* framesAtQuit;
  } cases[] = {
      {{"--frames", "10"}, "10"},
      {{"--seconds", "0.5"}, "30"},
      {{"--frames", "100", "--seconds", "0.25"}, "15"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(app::RunProgram(Headless(c.args), TestScenes()), 0);
    EXPECT_EQ(Saved(), c.framesAtQuit) << c.args[1];
  }
}

TEST_F(ProgramTest, ScreenSizeAndDataFolderAreTheRunsAndPutBackAfter) {
  EXPECT_EQ(app::RunProgram(Headless({"--frames", "1", "--size", "300x400"}), TestScenes()), 0);
  EXPECT_EQ(SavesOnDisable::screen, "300x400");
  EXPECT_EQ(engine::Screen::width(), engine::Screen::kDefaultWidth);
  EXPECT_NE(engine::Application::PersistentDataPath(), dir / "data");
}

TEST_F(ProgramTest, SignalsEndTheLoopAndQuitInOrder) {
  for (int signal : {SIGTERM, SIGINT}) {
    SavesOnDisable::signalAtFrame = 5;
    SavesOnDisable::signalNumber = signal;
    // No frame limit is given, so the signal raised in frame 5 is what ends this loop. It is
    // raised in the test's own process, where the default action would end the whole test run if
    // RunProgram had no handler installed.
    EXPECT_EQ(app::RunProgram(Headless(), TestScenes()), 0);
    EXPECT_EQ(Saved(), "5");
    EXPECT_NE(ReadFile(dir / "log.txt").find(signal == SIGTERM ? "Quit on SIGTERM" : "Quit on SIGINT"), std::string::npos);
  }
}

TEST_F(ProgramTest, ScriptQuitsInOrderAndABadScriptStopsBeforeAnyRun) {
  dir.Put("quit.txt", "0.1 quit\n");
  EXPECT_EQ(app::RunProgram(Headless({"--script", dir / "quit.txt"}), TestScenes()), 0);
  // 0.1 s at 60 frames per second is frame 6.
  EXPECT_EQ(Saved(), "6");

  // Removes the save of the run above; otherwise its "6" would still be there and the empty result
  // below could not show that no scene ran.
  std::remove((dir / "data/save.txt").c_str());
  dir.Put("bad.txt", "0.1 jump\n");
  EXPECT_EQ(app::RunProgram(Headless({"--script", dir / "bad.txt"}), TestScenes()), 2);
  EXPECT_EQ(Saved(), "");
}

// -------------------------------------------------------------------------------------------------
// [SECTION] The executable

test_support::ChildProcess Spawn(std::vector<std::string> args, const std::string& output,
                                 const std::vector<std::string>& unset = {}) {
  return test_support::ChildProcess::Spawn(PLOVINAR_PROGRAM, std::move(args), output, unset);
}

TEST_F(ProgramTest, ExecutableQuitsInOrderOnSigterm) {
  test_support::ChildProcess c = Spawn({"--headless", "--realtime", "--data-dir", dir / "data", "--log", dir / "log.txt"}, dir / "out.txt");
  // Running once the log has its first line (the seed, written before the engine starts).
  for (int i = 0; i < 500 && ReadFile(dir / "log.txt").empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The first log line comes before the engine starts, so this pause gives the loop time to be
  // running when the signal arrives.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ::kill(c.pid, SIGTERM);
  EXPECT_EQ(c.Wait(), 0) << ReadFile(dir / "out.txt");
  EXPECT_NE(ReadFile(dir / "log.txt").find("Quit on SIGTERM"), std::string::npos) << ReadFile(dir / "log.txt");
}

TEST_F(ProgramTest, ExecutableExitStatusForHelpAndBadInput) {
  dir.Put("bad.txt", "1 key Hyper\n");
  dir.Put("folder/x", "");
  dir.Put("a-file", "");
  dir.Put("big.txt", "");
  // One byte over the limit: 16 × 1,048,576 + 1 = 16,777,217 bytes.
  std::filesystem::resize_file(dir / "big.txt", (16u << 20) + 1);
  const std::string data = dir / "data";
  // output is a part that must occur somewhere in what the child printed, so an empty one matches
  // anything and leaves only the status to check.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string output;
    std::vector<std::string> unset = {};
  } cases[] = {
      {{"--help"}, 0, "Usage: plovinar [options]"},
      {{"--frames", "zero"}, 2, "plovinar: --frames: not a number: 'zero'\nTry 'plovinar --help'."},
      {{"--headless", "--script", dir / "bad.txt"}, 2, "bad.txt:1: key: unknown key 'Hyper'"},
      {{"--headless", "--frames", "3", "--data-dir", data}, 0, ""},
      {{"--frames", "3", "--data-dir", data}, 1, "run with --headless where there is no display"},
      // Scripts and logs are regular files of at most 16 MB.
      {{"--headless", "--data-dir", data, "--script", "/dev/zero"}, 2, "plovinar: /dev/zero: is not a regular file"},
      {{"--headless", "--data-dir", data, "--script", dir / "folder"}, 2, "/folder: is a folder, not a file"},
      {{"--headless", "--data-dir", data, "--script", dir / "big.txt"}, 2, "/big.txt: larger than 16 MB"},
      {{"--headless", "--data-dir", data, "--script", dir / "none.txt"}, 2, "/none.txt: cannot be opened: No such file or directory"},
      {{"--headless", "--data-dir", data, "--log", "/dev/full"}, 2, "plovinar: the log file /dev/full: is not a regular file"},
      {{"--headless", "--data-dir", data, "--log", dir / "folder"}, 2, "/folder: is a folder, not a file"},
      {{"--headless", "--data-dir", data, "--log", dir / "none/log.txt"}, 2, "/none/log.txt: cannot be opened: No such file or directory"},
      // A screenshot that cannot be written fails before the window is even tried.
      {{"--screenshot", dir / "none/shot.png", "--frames", "3", "--data-dir", data}, 2,
       "plovinar: the screenshot " + dir / "none/shot.png" + ": cannot be written: No such file or directory"},
      {{"--screenshot", dir / "folder", "--frames", "3", "--data-dir", data}, 2, "/folder: is a folder, not a file"},
      // No folder for the saves: it says what to set.
      {{"--headless", "--frames", "3"}, 4,
       "plovinar: no folder for the saves: set HOME, or XDG_DATA_HOME or PLOVINAR_DATA_DIR to an absolute folder, or give --data-dir DIR",
       {"HOME", "XDG_DATA_HOME", "PLOVINAR_DATA_DIR"}},
      {{"--headless", "--frames", "3", "--data-dir", dir / "a-file/data"}, 4, "plovinar: cannot create the folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    // With both display variables gone, the windowed case fails with status 1 on a desktop machine
    // too. The screenshot cases still expect 2, which shows that their path is checked first.
    std::vector<std::string> unset = {"DISPLAY", "WAYLAND_DISPLAY"};
    unset.insert(unset.end(), c.unset.begin(), c.unset.end());
    test_support::ChildProcess child = Spawn(c.args, dir / "out.txt", unset);
    EXPECT_EQ(child.Wait(std::chrono::seconds(10)), c.status);
    EXPECT_NE(ReadFile(dir / "out.txt").find(c.output), std::string::npos) << ReadFile(dir / "out.txt");
  }
  // The screenshot check leaves no file behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "none"));
}

TEST_F(ProgramTest, TheLogFileStopsAtItsBoundWithALineSayingSo) {
  {
    // The 40 lines come to 10 × 7 + 30 × 8 = 310 bytes, more than the bound of 200. The inner
    // scope destroys the log before the file is read.
    app::LogFile log(dir / "log.txt", 200);
    for (int i = 0; i < 40; ++i) engine::Log::Info("line " + std::to_string(i));
  }
  const std::string text = ReadFile(dir / "log.txt");
  EXPECT_LE(text.size(), 200u);
  EXPECT_EQ(text.rfind("line 0\nline 1\n", 0), 0u) << text;
  // The closing line counts towards the 200 bytes, so room for it has to be kept while ordinary
  // lines are written.
  EXPECT_EQ(text.substr(text.size() - app::LogFile::kCutLine.size() - 1), std::string(app::LogFile::kCutLine) + "\n");
}

}  // namespace
