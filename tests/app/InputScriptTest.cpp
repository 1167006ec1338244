// Scripted input: parsing, and commands reaching the engine at their game times.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/InputScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace {

using app::InputScript;
using app::ScriptCommand;
using app::ScriptError;
using engine::KeyCode;
using Kind = ScriptCommand::Kind;

// The 13 lines hold 11 commands, the comment and the blank line giving none. The text at 2.0 is
// written first but sorts to index 5, behind both 1.4 commands. The input also mixes a CRLF
// ending, a tab before a comment and leading spaces.
TEST(InputScriptTest, ParsesEveryCommandInTimeOrderKeepingLineOrderAtEqualTimes) {
  const InputScript s = InputScript::Parse(
      "# comment\n"
      "\n"
      "2.0 text 你好 世界 # a name\r\n"
      "1.0 tap 270 820  # the knock button\n"
      "1.2 down 100 200\n"
      "1.3 move 120.5 200\t#drag\n"
      "1.4 up\n"
      "1.4 up 5 6\n"
      "2.1 key BackSpace\n"
      "  3 pause\n"
      "3.1 resume\n"
      "4 text C#大师\n"
      "9 quit #\n",
      "s");
  const auto& c = s.commands();
  // An assertion that stops the test, since the checks below index up to c[10].
  ASSERT_EQ(c.size(), 11u);
  const Kind kinds[] = {Kind::Tap, Kind::Down, Kind::Move, Kind::Up, Kind::Up, Kind::Text,
                        Kind::Key, Kind::Pause, Kind::Resume, Kind::Text, Kind::Quit};
  for (size_t i = 0; i < c.size(); ++i) EXPECT_EQ(c[i].kind, kinds[i]) << i;
  EXPECT_EQ(c[0].position->x, 270.0f);
  EXPECT_EQ(c[0].position->y, 820.0f);
  EXPECT_EQ(c[0].line, 4);
  EXPECT_EQ(c[2].position->x, 120.5f);
  // A bare "up" carries no position. It comes before "up 5 6" at the same time, which shows that
  // ties keep line order.
  EXPECT_FALSE(c[3].position);
  EXPECT_EQ(c[4].position->y, 6.0f);
  EXPECT_EQ(c[5].text, "你好 世界");
  EXPECT_EQ(c[6].key, KeyCode::Backspace);
  EXPECT_DOUBLE_EQ(c[7].time, 3.0);
  EXPECT_EQ(c[9].text, "C#大师");  // a '#' inside a word is text
}

// Letters match in either case and digits map to the Alpha keys; a name that is not known gives
// KeyCode::None.
TEST(InputScriptTest, KeyNames) {
  const struct {
    const char* name;
    KeyCode key;
  } cases[] = {{"Return", KeyCode::Return}, {"Escape", KeyCode::Escape}, {"Left", KeyCode::LeftArrow},
               {"a", KeyCode::A},           {"Z", KeyCode::Z},           {"7", KeyCode::Alpha7},
               {"F12", KeyCode::F12},       {"F13", KeyCode::None},      {"Shift", KeyCode::None}};
  for (const auto& c : cases) EXPECT_EQ(app::KeyFromName(c.name), c.key) << c.name;
}

// Each message is the source name, the line, then the reason. "up" takes no coordinates or two, so
// a single one is an error.
TEST(InputScriptTest, BadLinesNameTheSourceLineAndReason) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"tap 1 2", "f:1: expected a time in seconds, got 'tap'"},
      {"-1 quit", "f:1: expected a time in seconds, got '-1'"},
      {"nan quit", "f:1: expected a time in seconds, got 'nan'"},
      {"1.0", "f:1: missing command after the time"},
      {"# c\n1.0 jump", "f:2: unknown command 'jump'"},
      {"1 tap 5", "f:1: tap: expected X Y in pixels"},
      {"1 move x 5", "f:1: move: expected X Y in pixels"},
      {"1 up 5", "f:1: up: expected X Y in pixels"},
      {"1 text", "f:1: text: nothing to type"},
      {"1 key Hyper", "f:1: key: unknown key 'Hyper'"},
      {"1 quit now", "f:1: quit: unexpected 'now'"},
      {"1 tap 1 2 3", "f:1: tap: unexpected '3'"},
  };
  for (const auto& c : cases) {
    // Stays in place if Parse accepts the text, so a missing error shows up as a mismatch.
    std::string what = "(no error)";
    try {
      InputScript::Parse(c.text, "f");
    } catch (const ScriptError& e) {
      what = e.what();
    }
    EXPECT_EQ(what, c.error) << c.text;
  }
  EXPECT_THROW(InputScript::Load("/nonexistent/script.txt"), ScriptError);
}

// Writes what the frame's input snapshot holds, one text per frame that saw something.
std::vector<std::string> gSeen;

// Notes the frame number with each event, so the test can check both order and timing.
class InputWatcher : public engine::Component {
 public:
  void Update() override {
    const std::string at = std::to_string(engine::Time::frameCount()) + ":";
    for (const engine::Touch& t : engine::Input::touches()) {
      const char* phase = t.phase == engine::TouchPhase::Began ? "began" : t.phase == engine::TouchPhase::Ended ? "ended" : "held";
      gSeen.push_back(at + phase + " " + std::to_string(static_cast<int>(t.position.x)));
    }
    if (engine::Input::GetKeyDown(KeyCode::Escape)) gSeen.push_back(at + "escape");
  }
  void OnApplicationPause(bool paused) override {
    gSeen.push_back(std::to_string(engine::Time::frameCount()) + (paused ? ":pause" : ":resume"));
  }
  void OnDisable() override { gSeen.push_back(std::to_string(engine::Time::frameCount()) + ":disabled"); }
};

// Feed runs before each step with the time reached so far. At 0.15 s nine frames are done, so the
// press is seen in frame 10. Pause and resume skip the snapshot and carry the number of the frame
// just finished.
TEST(InputScriptTest, CommandsReachTheEngineInTheFrameAfterTheirTime) {
  gSeen.clear();
  engine::Engine e;
  e.ActiveScene().CreateGameObject("w")->AddComponent<InputWatcher>();
  InputScript s = InputScript::Parse(
      "0.05 tap 10 20\n"  // due after frame 3 (3 frames of 1/60 s), seen in frame 4
      "0.1 key Escape\n"
      "0.1 pause\n"       // raised at once, between frames 6 and 7
      "0.15 down 30 40\n"
      "0.2 up 31 40\n"
      "0.2 resume\n"
      "0.25 quit\n"       // after frame 15: the engine quits in order
      "9 tap 0 0\n",      // never reached
      "s");
  // The limit of 100 frames, about 1.67 s, ends the loop if the quit never comes, still well
  // before the tap at 9 s.
  while (!e.HasQuit() && engine::Time::frameCount() < 100) {
    s.Feed(engine::Time::unscaledTimeAsDouble(), e);
    // Feed itself may quit the engine, so this is checked again before stepping.
    if (!e.HasQuit()) e.Step(1.0f / 60.0f);
  }
  // A tap spans two frames, began in 4 and ended in 5. "6:pause" precedes "7:escape" although the
  // key is listed first, because the key waits for the next frame's snapshot.
  EXPECT_EQ(gSeen, (std::vector<std::string>{"4:began 10", "5:ended 10", "6:pause", "7:escape", "10:began 30",
                                             "11:held 30", "12:held 30", "12:resume", "13:ended 31", "15:disabled"}));
}

}  // namespace
