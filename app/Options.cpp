/*
 * Turns the argument list into an Options value, or throws OptionsError with a message for the
 * user. ParseOptions walks the arguments once, splits "--name=value" forms, and has each branch
 * fetch its value through a shared helper that may consume the next argument. Numbers go through
 * ParseNumber, which accepts only text that is a number from end to end. Rules that involve
 * several options are checked after the walk, so the order of options does not matter, and a
 * repeated option keeps its last value.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace app {
namespace {

// from_chars stops at the first character it cannot use, so comparing ptr with the end rejects
// "60fps". A value too large for T also sets ec and is reported as not a number.
template <class T>
T ParseNumber(const std::string& option, const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) {
    throw OptionsError(option + ": not a number: '" + text + "'");
  }
  return value;
}

// Parsed as long long first, so 3000000000 gets the range message rather than "not a number", and
// the cast to int cannot lose anything.
int ParsePositiveInt(const std::string& option, const std::string& text) {
  const long long v = ParseNumber<long long>(option, text);
  if (v < 1 || v > std::numeric_limits<int>::max()) throw OptionsError(option + ": must be a whole number above 0");
  return static_cast<int>(v);
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // Only names starting with "--" are split, and at the first '=': "--log=a=b" gives the name
    // "--log" and the value "a=b".
    if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    // Advances i when it takes the next argument, so the loop does not read that argument as an
    // option. A branch must therefore call it at most once. An inline value may be empty; branches
    // that care check for that.
    auto value = [&]() -> std::string {
      if (inlineValue) return *inlineValue;
      if (i + 1 >= args.size()) throw OptionsError(name + ": needs a value");
      return args[++i];
    };
    // Rejects forms such as "--headless=no", which would otherwise switch the option on.
    auto flag = [&] {
      if (inlineValue) throw OptionsError(name + ": takes no value");
    };

    if (name == "--help" || name == "-h") {
      flag();
      o.help = true;
    } else if (name == "--headless") {
      flag();
      o.headless = true;
    } else if (name == "--realtime") {
      flag();
      o.realtime = true;
    } else if (name == "--frames") {
      o.frames = ParsePositiveInt(name, value());
    } else if (name == "--seconds") {
      const double s = ParseNumber<double>(name, value());
      // from_chars reads "inf" and "nan" as doubles, and nan <= 0 is false, so the isfinite test
      // is needed as well.
      if (!std::isfinite(s) || s <= 0) throw OptionsError(name + ": must be a number of seconds above 0");
      o.seconds = s;
    } else if (name == "--data-dir") {
      o.dataDir = value();
      if (o.dataDir.empty()) throw OptionsError(name + ": needs a folder");
    } else if (name == "--seed") {
      const std::string text = value();
      // from_chars takes no minus sign for an unsigned type, so "-1" would fail anyway; this check
      // gives the clearer message.
      if (!text.empty() && text[0] == '-') throw OptionsError(name + ": must be a whole number from 0 to 4294967295");
      o.seed = ParseNumber<std::uint32_t>(name, text);
    } else if (name == "--size") {
      const std::string text = value();
      // "540x960" splits into "540" and "960"; a missing side, as in "540x", leaves empty text
      // that ParseNumber rejects.
      const size_t x = text.find('x');
      if (x == std::string::npos) throw OptionsError(name + ": expected WIDTHxHEIGHT, got '" + text + "'");
      o.width = ParsePositiveInt(name, text.substr(0, x));
      o.height = ParsePositiveInt(name, text.substr(x + 1));
    } else if (name == "--script") {
      o.script = value();
    } else if (name == "--log") {
      o.log = value();
    } else if (name == "--screenshot") {
      o.screenshot = value();
    } else {
      throw OptionsError("unknown option '" + args[i] + "'");
    }
  }
  if (!o.screenshot.empty()) {
    if (o.headless) throw OptionsError("--screenshot: needs the window (drop --headless)");
    if (!o.frames) throw OptionsError("--screenshot: needs --frames N (the frame to write)");
  }
  return o;
}

// The defaults in this text are written out by hand, so a change to the window size in Options or
// to kFrameTime needs a change here too.
std::string HelpText() {
  return R"(Usage: plovinar [options]

Runs the game in a window (540x960 unless --size), or without one with --headless.

Options:
  --headless         no window: null drawing and sound, a fixed frame time of 1/60 s
  --frames N         stop after N frames
  --seconds S        stop after S seconds of game time (default: run until quit)
  --realtime         headless: pace frames to the clock instead of running flat out
  --data-dir DIR     saves and preferences in DIR (default: $PLOVINAR_DATA_DIR, else
                     $XDG_DATA_HOME/plovinar, else ~/.local/share/plovinar)
  --seed N           seed of the random source (default: a fresh one, written to the log)
  --size WxH         screen size in pixels (default 540x960)
  --script FILE      scripted input, one command a line: <game-seconds> <command> [args]
                       tap X Y | down X Y | move X Y | up [X Y]   touch 0, pixels from bottom-left
                       text TEXT | key NAME (Return, Escape, BackSpace, Left, A, ...)
                       pause | resume (application pause signal) | quit
                     lines starting with # are comments
  --log FILE         write the engine log to FILE instead of the terminal
  --screenshot FILE  window: write frame N (--frames N) as PNG, then quit
  --help             this text

SIGINT, SIGTERM, closing the window and the script's quit all quit in order: every object is
disabled first, so the saves run. Exit status: 0 after a normal quit, 2 for a bad command line
or script, 1 when the program cannot start.
)";
}

}  // namespace app
