#pragma once
// ImageFetcher: downloads and decodes pictures on one worker thread (libcurl multi), for the
// remote image loader. Each fetch hands its outcome back on the main thread through the engine's
// MainThreadDispatcher, as the other services do: the completion runs in the frame's posted-call
// phase, once, while the caller still holds the fetch's handle. Decoding (stb_image, to RGBA8,
// top row first) happens on the worker. Pictures are bounded: the transfer limits of HttpLimits
// (2 MiB, time-outs, http/https and redirects only to those) and at most kMaxSide x kMaxSide
// pixels; anything else ends the fetch with an error text.
//
// Lifetime: the handle is the caller's hold on the fetch. Dropping it stops the transfer and
// nothing is delivered, also when the outcome is already on its way to the main thread, so a
// completion that reaches into its owner never runs after the owner (holding the handle) is
// gone. An outcome posted after its engine is gone is dropped on the worker.
//
// Local files are read only through FetchFile (the explicit local-file road), never from an
// address. One fetcher per process, made on first use; Fetch, FetchFile and handles belong to the
// main thread.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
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

  // How a fetch ended: the picture, or the reason it failed.
  struct Outcome {
    std::string error;  // empty on success
    Picture picture;
    bool Succeeded() const { return error.empty(); }
  };
  using Completion = std::function<void(Outcome)>;

  // The caller's hold on one fetch (main thread). Its destruction stops the transfer.
  class Handle {
   public:
    ~Handle() { _stop->store(true, std::memory_order_release); }

   private:
    friend class ImageFetcher;
    void Deliver(Outcome outcome);

    // Set once the handle is dropped or its outcome delivered: the worker then drops the fetch.
    std::shared_ptr<std::atomic<bool>> _stop = std::make_shared<std::atomic<bool>>(false);
    Completion _onDone;
  };

  static ImageFetcher& Instance();
  ~ImageFetcher();

  // Starts a download of an http or https address; onDone gets its outcome on the main thread.
  std::shared_ptr<Handle> Fetch(const std::string& url, Completion onDone, const HttpLimits& limits = HttpLimits{});
  // The same for a local file.
  std::shared_ptr<Handle> FetchFile(const std::string& path, Completion onDone, const HttpLimits& limits = HttpLimits{});

  // Decodes bytes within the side limit; throws engine::IOError with the reason.
  static Picture Decode(const std::string& bytes);

 private:
  ImageFetcher();
  struct Job;
  std::shared_ptr<Handle> Start(std::string url, std::string path, Completion onDone, const HttpLimits& limits);
  void Loop();

  std::mutex _mutex;
  std::deque<std::shared_ptr<Job>> _queue;
  bool _stopping = false;
  void* _multi = nullptr;
  std::thread _thread;
};

}  // namespace services
