#pragma once
// The engine log: debug, info, warning and error lines to a replaceable sink (stderr by default;
// the default sink drops debug lines unless PLOVINAR_LOG_DEBUG is set).
// Tests capture lines with LogCapture and assert on them exactly.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Debug };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Debug(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  // Control characters in text are written as \xNN, so each message stays one line and text
  // from files or players cannot forge another.
  static void Write(LogLevel level, std::string_view text);
  // text with its control characters written as \xNN, as Write writes it (for programs that
  // write lines of their own, such as the server's request log).
  static std::string Escaped(std::string_view text);

  // Replaces the sink; returns the previous one. An empty sink restores the default.
  static Sink SetSink(Sink sink);
  // The prefix lines of a level carry in text ("", "Warning: ", "Error: ", "Debug: ").
  static const char* Prefix(LogLevel level);
};

// Collects every log line written while it lives (and passes them to the previous sink when
// echo is set). Nested captures each see the lines.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return _lines; }
  std::vector<std::string> Texts() const;
  std::vector<std::string> Texts(LogLevel level) const;
  bool Contains(std::string_view text) const;
  // True when some line contains the given fragment.
  bool ContainsFragment(std::string_view fragment) const;
  void Clear() { _lines.clear(); }

 private:
  std::vector<Line> _lines;
  Log::Sink _previous;
  bool _echo;
};

}  // namespace engine
