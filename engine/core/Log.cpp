/*
 * Sends each log line through one process-wide sink, which starts as a stderr writer. The level
 * helpers all go through Write, which escapes control characters before the sink sees the text.
 * LogCapture swaps itself in as the sink and puts the old one back when destroyed, so nested
 * captures must end in reverse order of creation.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <cstdlib>

namespace engine {
namespace {

void DefaultSink(LogLevel level, std::string_view text) {
  // Read once, at the first line this sink gets; setting the variable later has no effect. Its
  // mere presence counts, whatever the value.
  static const bool showDebug = std::getenv("PLOVINAR_LOG_DEBUG") != nullptr;
  if (level == LogLevel::Debug && !showDebug) return;
  std::fprintf(stderr, "%s%.*s\n", Log::Prefix(level), static_cast<int>(text.size()), text.data());
}

Log::Sink& CurrentSink() {
  static Log::Sink sink = DefaultSink;
  return sink;
}

}  // namespace

const char* Log::Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "Warning: ";
    case LogLevel::Error: return "Error: ";
    case LogLevel::Debug: return "Debug: ";
  }
  return "";
}

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

// A log line is one line: control characters in it (which text from files or players may
// carry, e.g. a line break followed by a forged "Error: ...") are written as \xNN.
std::string Log::Escaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + 8);
  for (const char ch : text) {
    // Without the unsigned cast, UTF-8 bytes from 0x80 up could be negative, pass the < 0x20 test
    // and be escaped. A line break, 0x0A, gives kHex[0] and kHex[10], so \x0a.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += ch;
    }
  }
  return out;
}

void Log::Write(LogLevel level, std::string_view text) {
  const Sink& sink = CurrentSink();
  if (!sink) return;
  const bool plain = std::none_of(text.begin(), text.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c < 0x20 || c == 0x7F;
  });
  if (plain) {
    sink(level, text);
  } else {
    // The escaped string is a temporary that dies after this call, so a sink that keeps the text
    // must copy it, as LogCapture does.
    sink(level, Escaped(text));
  }
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = CurrentSink();
  CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
  return previous;
}

LogCapture::LogCapture(bool echo) : _echo(echo) {
  // The sink holds this, which is why a capture can't be copied. Lines are stored even when echo
  // is off.
  _previous = Log::SetSink([this](LogLevel level, std::string_view text) {
    _lines.push_back({level, std::string(text)});
    if (_echo && _previous) _previous(level, text);
  });
}

LogCapture::~LogCapture() { Log::SetSink(_previous); }

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> out;
  for (const auto& l : _lines) out.push_back(l.text);
  return out;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& l : _lines)
    if (l.level == level) out.push_back(l.text);
  return out;
}

bool LogCapture::Contains(std::string_view text) const {
  for (const auto& l : _lines)
    if (l.text == text) return true;
  return false;
}

bool LogCapture::ContainsFragment(std::string_view fragment) const {
  for (const auto& l : _lines)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
