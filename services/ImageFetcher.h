#pragma once
// ImageFetcher: downloads and decodes pictures on one worker thread (libcurl multi), for the
// remote image loader. A fetch is polled through its handle from the main thread; decoding
// (stb_image, to RGBA8, top row first) happens on the worker. Pictures are bounded: the
// transfer limits of HttpLimits (2 MiB, time-outs, http/https and redirects only to those) and
// at most kMaxSide x kMaxSide pixels; anything else ends the fetch with an error text.
//
// Local files are read only through FetchFile (the explicit local-file road), never from an
// address. One fetcher per process, made on first use.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/Http.h"

namespace services {

class ImageFetcher {
 public:
  static constexpr int kMaxSide = 1024;

  struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // top row first
  };

  class Handle {
   public:
    // True once the fetch has ended (success, failure or abort); then the fields are final.
    bool IsDone() const { return _done.load(std::memory_order_acquire); }
    bool Succeeded() const { return IsDone() && _error.empty(); }
    const std::string& Error() const { return _error; }
    const Picture& Result() const { return _picture; }
    // Stops the transfer; the handle ends with the error "aborted".
    void Abort() { _abort.store(true, std::memory_order_release); }

   private:
    friend class ImageFetcher;
    std::atomic<bool> _done{false};
    std::atomic<bool> _abort{false};
    std::string _error;
    Picture _picture;
  };

  static ImageFetcher& Instance();
  ~ImageFetcher();

  std::shared_ptr<Handle> Fetch(const std::string& url, const HttpLimits& limits = HttpLimits{});
  std::shared_ptr<Handle> FetchFile(const std::string& path, const HttpLimits& limits = HttpLimits{});


  // Decodes bytes within the side limit; throws engine::IOError with the reason.
  static Picture Decode(const std::string& bytes);

 private:
  ImageFetcher();
  struct Job;
  std::shared_ptr<Handle> Start(std::string url, std::string path, const HttpLimits& limits);
  void Loop();

  std::mutex _mutex;
  std::deque<std::shared_ptr<Job>> _queue;
  bool _stopping = false;
  void* _multi = nullptr;
  std::thread _thread;
};

}  // namespace services
