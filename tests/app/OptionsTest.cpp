// Command-line parsing of the plovinar program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

using app::Options;
using app::OptionsError;
using app::ParseOptions;

// Checks how ParseOptions turns the argument list into an Options value, and the exact message of
// the OptionsError it throws for a bad one. Limits and the seed are optional values, so an option
// left out stays distinct from any number given. Some rules span several options, such as a
// screenshot needing both a frame count and a window, and these are checked along with the single
// ones.
TEST(OptionsTest, DefaultsAreTheWindowAtPortraitSizeUntilQuit) {
  const Options o = ParseOptions({});
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.frames);
  EXPECT_FALSE(o.seconds);
  EXPECT_FALSE(o.seed);
  EXPECT_EQ(o.width, 540);
  EXPECT_EQ(o.height, 960);
  EXPECT_TRUE(o.dataDir.empty());
}

// Values are accepted both as the next argument and after an equals sign, and the two forms may be
// mixed. The seed here is the largest that fits 32 unsigned bits.
TEST(OptionsTest, EveryOptionIsRead) {
  const Options o = ParseOptions({"--headless", "--frames", "120", "--seconds=2.5", "--realtime", "--data-dir", "/tmp/d",
                                  "--seed", "4294967295", "--size", "720x1280", "--script", "s.txt", "--log=l.txt"});
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  EXPECT_TRUE(o.realtime);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.width, 720);
  EXPECT_EQ(o.height, 1280);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.log, "l.txt");

  // Parsed apart from the list above because a screenshot is refused together with --headless.
  const Options shot = ParseOptions({"--screenshot", "a.png", "--frames", "3"});
  EXPECT_EQ(shot.screenshot, "a.png");
  EXPECT_TRUE(ParseOptions({"--help"}).help);
}

// One bad argument list per case. Numbers fail in two ways: text that cannot be read as a number
// of the option's type, such as 12x or a seed one above the 32-bit maximum, and a number read but
// out of range, such as 0 frames.
TEST(OptionsTest, BadCommandLinesAreRefusedWithTheReason) {
  const struct {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{"--fullscreen"}, "unknown option '--fullscreen'"},
      {{"--frames"}, "--frames: needs a value"},
      {{"--frames", "0"}, "--frames: must be a whole number above 0"},
      {{"--frames", "12x"}, "--frames: not a number: '12x'"},
      {{"--seconds", "-1"}, "--seconds: must be a number of seconds above 0"},
      {{"--seconds", "inf"}, "--seconds: must be a number of seconds above 0"},
      {{"--seed", "-3"}, "--seed: must be a whole number from 0 to 4294967295"},
      {{"--seed", "4294967296"}, "--seed: not a number: '4294967296'"},
      {{"--size", "540"}, "--size: expected WIDTHxHEIGHT, got '540'"},
      {{"--size", "0x960"}, "--size: must be a whole number above 0"},
      {{"--headless=yes"}, "--headless: takes no value"},
      {{"--data-dir="}, "--data-dir: needs a folder"},
      {{"--screenshot", "a.png"}, "--screenshot: needs --frames N (the frame to write)"},
      {{"--headless", "--screenshot", "a.png", "--frames", "2"}, "--screenshot: needs the window (drop --headless)"},
  };
  for (const auto& c : cases) {
    std::string what = "(no error)";
    try {
      ParseOptions(c.args);
    } catch (const OptionsError& e) {
      what = e.what();
    }
    EXPECT_EQ(what, c.reason) << c.args[0];
  }
}

// The names are written out here by hand, so a new option is checked only once it is added to this
// list.
TEST(OptionsTest, HelpNamesEveryOption) {
  const std::string help = app::HelpText();
  for (const char* name : {"--headless", "--frames", "--seconds", "--realtime", "--data-dir", "--seed", "--size",
                           "--script", "--log", "--screenshot", "--help"}) {
    EXPECT_NE(help.find(name), std::string::npos) << name;
  }
}

}  // namespace
