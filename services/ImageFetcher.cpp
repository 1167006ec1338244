/*
 * Loads pictures from web addresses or local files on one worker thread and hands the results to
 * the main thread. Start puts a job in the queue and wakes the worker; Loop runs the transfers,
 * decodes the bytes and posts an outcome, which Deliver passes to the completion. The queue and
 * the stopping flag are shared under the mutex, and each handle shares an atomic stop flag with
 * its job.
 */
#include "services/ImageFetcher.h"

#include <curl/curl.h>
#include <stb/stb_image.h>

#include <fstream>
#include <map>

#include "engine/core/Errors.h"
#include "engine/core/MainThreadDispatcher.h"

namespace services {

// A fetch as the worker holds it: never the handle itself (the worker must not free it, nor
// the completion it keeps), only its stop flag and a weak reference that is followed on the main
// thread alone.
struct ImageFetcher::Job {
  std::string url;
  std::string path;  // local file when not empty
  HttpLimits limits;
  std::shared_ptr<std::atomic<bool>> stop;
  std::weak_ptr<Handle> handle;
  engine::MainThreadDispatcher::Poster poster;
  std::string body;
  // Points into this job's own body once the transfer is set up, so the job must stay at one
  // address while libcurl writes; the shared_ptr in Loop ensures that.
  CappedBody sink{nullptr, 0};
  CURL* easy = nullptr;

  bool Stopped() const { return stop->load(std::memory_order_acquire); }
  // Posts the outcome to the main thread, where it reaches the completion while the handle lives.
  void End(Outcome outcome) const {
    poster.Post([handle = handle, outcome = std::move(outcome)]() mutable {
      // The locked pointer keeps the handle alive until Deliver returns, even if the completion
      // drops the last other reference.
      if (std::shared_ptr<Handle> held = handle.lock()) held->Deliver(std::move(outcome));
    });
  }
};

void ImageFetcher::Handle::Deliver(Outcome outcome) {
  if (_stop->load(std::memory_order_acquire)) return;
  // Set before the completion runs, so a delivery started from inside it returns at once.
  _stop->store(true, std::memory_order_release);  // once
  // The completion may drop the handle; the caller holds it until this returns.
  const Completion onDone = std::move(_onDone);
  if (onDone) onDone(std::move(outcome));
}


ImageFetcher& ImageFetcher::Instance() {
  static ImageFetcher fetcher;
  return fetcher;
}

ImageFetcher::ImageFetcher() {
  GlobalInit();
  // The multi handle has to exist before the thread starts, because Loop reads it first.
  _multi = curl_multi_init();
  _thread = std::thread([this] { Loop(); });
}

ImageFetcher::~ImageFetcher() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _stopping = true;
  }
  // Wakes the worker from its poll, which may otherwise sleep for up to a second. The multi handle
  // is freed only after the join, since Loop uses it until it returns.
  curl_multi_wakeup(static_cast<CURLM*>(_multi));
  _thread.join();
  curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

ImageFetcher::Picture ImageFetcher::Decode(const std::string& bytes) {
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Reads only the dimensions, so an oversized picture is refused before memory is spent on
  // decoding it.
  if (bytes.empty() || !stbi_info_from_memory(data, size, &w, &h, &channels)) throw engine::IOError("not an image");
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
    throw engine::IOError("image larger than " + std::to_string(kMaxSide) + "x" + std::to_string(kMaxSide));
  // The final 4 asks for RGBA whatever the source holds, so a 2x3 picture always gives 24 bytes.
  stbi_uc* decoded = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
  if (!decoded) throw engine::IOError("not an image");
  Picture p;
  p.width = w;
  p.height = h;
  p.rgba.assign(decoded, decoded + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(decoded);
  return p;
}

// A non-empty path makes this a file job; otherwise the url is used.
std::shared_ptr<ImageFetcher::Handle> ImageFetcher::Start(std::string url, std::string path, Completion onDone,
                                                           const HttpLimits& limits) {
  auto handle = std::make_shared<Handle>();
  handle->_onDone = std::move(onDone);
  auto job = std::make_shared<Job>();
  job->url = std::move(url);
  job->path = std::move(path);
  job->limits = limits;
  job->stop = handle->_stop;
  job->handle = handle;
  job->poster = engine::MainThreadDispatcher::Get().GetPoster();
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // The job is complete before it is queued, because the worker may take it as soon as the lock
    // is released.
    _queue.push_back(job);
  }
  // A wake-up sent while the worker is not polling makes its next poll return at once, so the job
  // is not left waiting.
  curl_multi_wakeup(static_cast<CURLM*>(_multi));
  return handle;
}

std::shared_ptr<ImageFetcher::Handle> ImageFetcher::Fetch(const std::string& url, Completion onDone,
                                                           const HttpLimits& limits) {
  return Start(url, "", std::move(onDone), limits);
}

std::shared_ptr<ImageFetcher::Handle> ImageFetcher::FetchFile(const std::string& path, Completion onDone,
                                                               const HttpLimits& limits) {
  return Start("", path, std::move(onDone), limits);
}

// Each round takes the queued jobs, advances the transfers, finishes those that are done, drops
// the stopped ones and then waits. The map keeps each running job alive and finds it by its
// libcurl handle.
void ImageFetcher::Loop() {
  CURLM* multi = static_cast<CURLM*>(_multi);
  std::map<CURL*, std::shared_ptr<Job>> running;
  auto end = [](const Job& job, std::string error) { job.End(Outcome{std::move(error), {}}); };
  // Decoding happens on the worker, so a large picture does not hold up a frame; a decoding error
  // becomes the outcome's text.
  auto decodeAndEnd = [](const Job& job, const std::string& bytes) {
    Outcome outcome;
    try {
      outcome.picture = Decode(bytes);
    } catch (const engine::IOError& e) {
      outcome.error = e.what();
    }
    job.End(std::move(outcome));
  };
  for (;;) {
    std::deque<std::shared_ptr<Job>> incoming;
    {
      std::lock_guard<std::mutex> lock(_mutex);
      if (_stopping) break;
      // Swapping empties the queue in one step, so callers are not blocked while files are read.
      incoming.swap(_queue);
    }
    for (auto& job : incoming) {
      if (job->Stopped()) continue;
      if (!job->path.empty()) {
        std::ifstream in(job->path, std::ios::binary);
        std::string bytes;
        if (in) {
          char buffer[65536];
          // The last read usually comes up short and fails, yet its bytes still count. A file of
          // 100000 bytes arrives as 65536 and then 34464, and the next read gives none and ends
          // the loop.
          while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
            if (bytes.size() > job->limits.maxBytes) break;
          }
        }
        // Reaching the end also puts the stream in a failed state, so only a failure without
        // end-of-file counts as unreadable.
        if (!in && !in.eof()) end(*job, "cannot read the file");
        else if (bytes.size() > job->limits.maxBytes) end(*job, "answer larger than the allowed size");
        else decodeAndEnd(*job, bytes);
        continue;
      }
      if (!IsWebUrl(job->url)) {
        end(*job, "only http and https addresses are fetched");
        continue;
      }
      job->easy = curl_easy_init();
      job->sink = CappedBody{&job->body, job->limits.maxBytes};
      curl_easy_setopt(job->easy, CURLOPT_URL, job->url.c_str());
      ConfigureTransfer(job->easy, job->limits);
      curl_easy_setopt(job->easy, CURLOPT_WRITEFUNCTION, &CappedAppend);
      curl_easy_setopt(job->easy, CURLOPT_WRITEDATA, &job->sink);
      // Set after ConfigureTransfer, so redirects are followed here whatever
      // limits.followRedirects says.
      curl_easy_setopt(job->easy, CURLOPT_FOLLOWLOCATION, 1L);
      curl_multi_add_handle(multi, job->easy);
      running[job->easy] = job;
    }
    int active = 0;
    curl_multi_perform(multi, &active);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = running.find(msg->easy_handle);
      if (it == running.end()) continue;
      Job& job = *it->second;
      long status = 0;
      curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
      // The result is read before the handle is removed, because libcurl's message is no longer
      // valid after that. The erase comes last since it can free the job.
      if (msg->data.result != CURLE_OK) end(job, TransferError(msg->data.result, job.sink.tooLarge).what());
      else if (status != 200) end(job, "HTTP " + std::to_string(status));
      else decodeAndEnd(job, job.body);
      curl_multi_remove_handle(multi, job.easy);
      curl_easy_cleanup(job.easy);
      running.erase(it);
    }
    for (auto it = running.begin(); it != running.end();) {
      if (it->second->Stopped()) {  // its handle is gone: nobody waits for the answer
        curl_multi_remove_handle(multi, it->first);
        curl_easy_cleanup(it->first);
        // Erasing returns the next entry, so the loop advances only in the other branch.
        it = running.erase(it);
      } else {
        ++it;
      }
    }
    // With transfers running the wait is at most 20 ms, so a stop flag is noticed soon; an idle
    // worker waits up to a second.
    curl_multi_poll(multi, nullptr, 0, running.empty() ? 1000 : 20, nullptr);
  }
  // Transfers still open at shutdown are released without an outcome, so their completions are not
  // called.
  for (auto& [easy, job] : running) {
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
  }
}

}  // namespace services
