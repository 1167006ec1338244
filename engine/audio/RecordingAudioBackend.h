#pragma once
// RecordingAudioBackend: plays nothing and keeps the starts and early stops, in order: every one
// of the last kKept at least (older ones are dropped in halves, so a headless game left running
// does not grow without end).
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Appends to a record that keeps at least its last kept entries (dropping the oldest half once
// it holds twice as many).
template <class T>
void KeepRecord(std::vector<T>& record, T entry, size_t kept) {
  if (record.size() >= 2 * kept) record.erase(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(kept));
  record.push_back(std::move(entry));
}

class RecordingAudioBackend : public AudioBackend {
 public:
  static constexpr size_t kKept = 4096;

  struct StopRecord {
    int voiceId = 0;
    double time = 0;  // unscaled
  };

  void Start(const AudioVoice& voice) override { KeepRecord(started, voice, kKept); }
  void Stop(int voiceId) override;

  std::vector<AudioVoice> started;
  std::vector<StopRecord> stopped;
};

}  // namespace engine
