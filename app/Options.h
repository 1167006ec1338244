#pragma once
// The command line of the plovinar program.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace app {

struct Options {
  bool help = false;
  bool headless = false;
  // Stop after this many frames / game seconds; unset: run until quit.
  std::optional<int> frames;
  std::optional<double> seconds;
  // Headless: pace frames to the wall clock instead of running as fast as possible.
  bool realtime = false;
  // Unset: the default persistent data folder (PLOVINAR_DATA_DIR, else the XDG data folder).
  std::string dataDir;
  std::optional<std::uint32_t> seed;
  int width = 540;
  int height = 960;
  std::string script;
  std::string log;
  // Window only: the last frame (see frames) is written here as PNG, then the program quits.
  std::string screenshot;
};

// Parses the arguments after the program name. Accepts "--name value" and "--name=value".
// Throws OptionsError for unknown options, missing or malformed values and impossible mixes.
Options ParseOptions(const std::vector<std::string>& args);

// The --help text.
std::string HelpText();

}  // namespace app
