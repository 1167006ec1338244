/*
 * Buffers log messages from all callers in one process-wide queue until Flush passes them to the
 * sink in the order they were queued.
 */
#include "services/SdkLog.h"

#include <mutex>
#include <utility>
#include <vector>

namespace services {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::pair<SdkLogLevel, std::string>> messages;
  SdkLog::Sink sink;
};

Queue& TheQueue() {
  static Queue q;
  return q;
}

}  // namespace

void SdkLog::Write(SdkLogLevel level, std::string text) {
  Queue& q = TheQueue();
  std::lock_guard<std::mutex> lock(q.mutex);
  // Once 1000 messages wait, further ones are dropped, which bounds the memory used between
  // flushes.
  if (q.messages.size() < 1000) q.messages.emplace_back(level, std::move(text));
}

void SdkLog::SetSink(Sink sink) { TheQueue().sink = std::move(sink); }

bool SdkLog::HasSink() { return static_cast<bool>(TheQueue().sink); }

void SdkLog::Flush() {
  Queue& q = TheQueue();
  std::vector<std::pair<SdkLogLevel, std::string>> messages;
  {
    std::lock_guard<std::mutex> lock(q.mutex);
    // Taking the messages out under the lock lets the sink run without it, so a sink may itself
    // call Write; that message waits for the next Flush.
    messages.swap(q.messages);
  }
  if (!q.sink) return;
  for (const auto& [level, text] : messages) q.sink(level, text);
}

}  // namespace services
