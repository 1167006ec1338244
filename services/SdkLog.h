#pragma once
// SdkLog: the platform SDK's log. SDK code writes messages from any thread; they are queued and
// handed to the one process-wide sink on the main thread by Flush (PlatformClient flushes after
// every call). The message text is data: sinks must not use it as a format.
#include <functional>
#include <string>

namespace services {

enum class SdkLogLevel { Debug, Warning, Error, Other };

class SdkLog {
 public:
  using Sink = std::function<void(SdkLogLevel, const std::string&)>;

  // Any thread.
  static void Write(SdkLogLevel level, std::string text);
  // Main thread: installs the sink (kept for the rest of the process) and delivers the queue.
  static void SetSink(Sink sink);
  static bool HasSink();
  static void Flush();
};

}  // namespace services
