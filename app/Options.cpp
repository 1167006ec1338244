/*
 * Turns the program's arguments into an Options value. ParseOptions() walks them with a
 * CommandLine, which supplies each value and words the errors, and adds the limits each option
 * needs. Rules that involve two options wait until the walk is over. The first fault throws, so a
 * caller gets a complete Options or none.
 */
#include "app/Options.h"

#include <cmath>
#include <limits>

namespace app {
namespace {

// Parsed as long long first, so that 3000000000 is refused with the range message instead of being
// narrowed to an int.
int PositiveInt(const CommandLine& line, const std::string& text) {
  const long long v = line.Number<long long>(text);
  if (v < 1 || v > std::numeric_limits<int>::max()) line.Fail("must be a whole number above 0");
  return static_cast<int>(v);
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  CommandLine line(args);
  // A repeated option overwrites the earlier value: "--frames 3 --frames 5" leaves 5. --help does
  // not end the walk, so a bad option after it is still an error.
  while (line.Next()) {
    const std::string& name = line.Name();
    if (name == "--help" || name == "-h") {
      line.Flag();
      o.help = true;
    } else if (name == "--headless") {
      line.Flag();
      o.headless = true;
    } else if (name == "--realtime") {
      line.Flag();
      o.realtime = true;
    } else if (name == "--frames") {
      o.frames = PositiveInt(line, line.Value());
    } else if (name == "--seconds") {
      const double s = line.Number<double>(line.Value());
      // "inf" and "nan" parse as doubles, and nan <= 0 is false, so the sign test alone would let
      // nan through.
      if (!std::isfinite(s) || s <= 0) line.Fail("must be a number of seconds above 0");
      o.seconds = s;
    } else if (name == "--data-dir") {
      o.dataDir = line.Value();
      if (o.dataDir.empty()) line.Fail("needs a folder");
    } else if (name == "--seed") {
      const std::string text = line.Value();
      // An unsigned parse takes no minus sign and would call "-1" not a number; this test names
      // the range instead.
      if (!text.empty() && text[0] == '-') line.Fail("must be a whole number from 0 to 4294967295");
      o.seed = line.Number<std::uint32_t>(text);
    } else if (name == "--size") {
      const std::string text = line.Value();
      const size_t x = text.find('x');
      if (x == std::string::npos) line.Fail("expected WIDTHxHEIGHT, got '" + text + "'");
      // "720x1280" splits at index 3 into "720" and "1280". With "720x1280x2" the second part is
      // "1280x2", which Number() refuses as it must use up the whole text.
      o.width = PositiveInt(line, text.substr(0, x));
      o.height = PositiveInt(line, text.substr(x + 1));
    } else if (name == "--script") {
      o.script = line.Value();
    } else if (name == "--log") {
      o.log = line.Value();
    } else if (name == "--screenshot") {
      o.screenshot = line.Value();
    } else {
      line.Unknown();
    }
  }
  // Checked after the loop because the options may come in any order.
  if (!o.screenshot.empty()) {
    if (o.headless) throw OptionsError("--screenshot: needs the window (drop --headless)");
    if (!o.frames) throw OptionsError("--screenshot: needs --frames N (the frame to write)");
  }
  return o;
}

// The figures are typed in by hand: 540x960 has to follow the defaults in Options, 1/60 s
// kFrameTime, and the exit statuses the constants in CommandLine.h.
std::string HelpText() {
  return R"(Usage: plovinar [options]

Runs the game in a window (540x960 unless --size), or without one with --headless.

Options:
  --headless         no window: null drawing and sound, a fixed frame time of 1/60 s
  --frames N         stop after N frames
  --seconds S        stop after S seconds of game time (default: run until quit)
  --realtime         headless: pace frames to the clock instead of running flat out
  --data-dir DIR     saves and preferences in DIR (default: $PLOVINAR_DATA_DIR, else
                     $XDG_DATA_HOME/plovinar, else ~/.local/share/plovinar; absolute folders
                     only). One game at a time runs on a data folder.
  --seed N           seed of the random source (default: a fresh one, written to the log)
  --size WxH         screen size in pixels (default 540x960)
  --script FILE      scripted input, one command a line: <game-seconds> <command> [args]
                       tap X Y | down X Y | move X Y | up [X Y]   touch 0, pixels from bottom-left
                       text TEXT | key NAME (Return, Escape, BackSpace, Left, A, ...)
                       pause | resume (application pause signal) | quit
                     a word starting with # begins a comment; a regular file of at most 16 MB
  --log FILE         write the engine log to FILE instead of the terminal (a regular file; it
                     stops at 16 MB)
  --screenshot FILE  window: write frame N (--frames N) as PNG, then quit
  --help             this text

SIGINT, SIGTERM, closing the window and the script's quit all quit in order: every object is
disabled first, so the saves run. Exit status:
  0  after a quit
  1  it cannot start (no display for the window) or stopped on an error
  2  a bad command line, script, log file or screenshot file
  3  another game is running on the data folder
  4  no data folder: none found (set HOME, XDG_DATA_HOME or PLOVINAR_DATA_DIR to an absolute
     folder, or give --data-dir), or it cannot be made or locked
)";
}

}  // namespace app
