// The picture fetcher on its own: outcomes come back on the main thread, in a frame, once; a
// fetch whose owner has let go of it delivers nothing, whether its outcome was still being made
// or already on its way to the main thread, and an outcome whose engine has ended is dropped.
#include "services/ImageFetcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/render/Texture2D.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace {

using services::ImageFetcher;

std::string Png(int w, int h) {
  engine::Texture2D t(w, h);
  t.Fill(engine::Color(0, 1, 0, 1));
  const auto bytes = t.EncodeToPNG();
  return std::string(bytes.begin(), bytes.end());
}

// Steps frames (giving the worker time between them) until done() or about two seconds.
void PumpUntil(engine::Engine& e, const std::function<bool()>& done) {
  for (int i = 0; i < 400 && !done(); ++i) {
    e.Step(1 / 60.f);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Whoever waits for a fetch: it holds the handle, and its completion writes into it.
struct Owner {
  std::shared_ptr<ImageFetcher::Handle> fetch;
  std::optional<ImageFetcher::Outcome> outcome;
  std::thread::id deliveredOn;
  int deliveries = 0;
};

ImageFetcher::Completion Into(Owner* owner, int* everDelivered) {
  return [owner, everDelivered](ImageFetcher::Outcome outcome) {
    ++*everDelivered;
    owner->outcome = std::move(outcome);
    owner->deliveredOn = std::this_thread::get_id();
    ++owner->deliveries;
  };
}

class ImageFetcherTest : public ::testing::Test {
 protected:
  ImageFetcherTest() {
    folder.Put("face.png", Png(3, 2));
    folder.Put("page.png", "<html>");
    folder.Put("wide.png", Png(ImageFetcher::kMaxSide + 1, 1));
    server.Get("/face.png", [](const test_support::LoopbackRequest&, test_support::LoopbackResponse& res) {
      res.Set(Png(3, 2), "image/png");
    });
    server.Get("/slow.png", [this](const test_support::LoopbackRequest&, test_support::LoopbackResponse& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      res.Set(Png(3, 2), "image/png");
      ++slowAnswered;
    });
    server.Start();
  }

  // Starts a fetch for owner: a local file when the address has no scheme.
  void Start(Owner& owner, const std::string& address, int* everDelivered) {
    ImageFetcher& fetcher = ImageFetcher::Instance();
    owner.fetch = address.find("://") == std::string::npos ? fetcher.FetchFile(address, Into(&owner, everDelivered))
                                                            : fetcher.Fetch(address, Into(&owner, everDelivered));
  }

  std::atomic<int> slowAnswered{0};  // outlives the server's handler threads
  test_support::TempFolder folder;
  test_support::LoopbackServer server;
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
};

TEST_F(ImageFetcherTest, OutcomesComeBackOnceOnTheMainThreadInAFrame) {
  struct Case {
    std::string address;
    const char* error;  // empty: the 3x2 picture
  } cases[] = {
      {folder / "face.png", ""},
      {server.Url("/face.png"), ""},
      {folder / "page.png", "not an image"},
      {folder / "wide.png", "image larger than 1024x1024"},
      {folder / "none.png", "cannot read the file"},
      {"file://" + (folder / "face.png"), "only http and https addresses are fetched"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    Owner owner;
    int delivered = 0;
    Start(owner, c.address, &delivered);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(delivered, 0);  // nothing outside a frame, however soon the worker is done
    PumpUntil(*engine, [&delivered] { return delivered > 0; });
    for (int i = 0; i < 5; ++i) engine->Step(1 / 60.f);
    ASSERT_EQ(owner.deliveries, 1);
    EXPECT_EQ(owner.deliveredOn, std::this_thread::get_id());
    EXPECT_EQ(owner.outcome->error, c.error);
    if (*c.error == '\0') {
      EXPECT_EQ(owner.outcome->picture.width, 3);
      EXPECT_EQ(owner.outcome->picture.height, 2);
      EXPECT_EQ(owner.outcome->picture.rgba.size(), 3u * 2u * 4u);
    }
  }
}

// Each row lets go of the owner (and with it the handle) at another moment; the completion would
// write into the freed owner, which the sanitizer build reports, and it would count.
TEST_F(ImageFetcherTest, AFetchWhoseOwnerIsGoneDeliversNothing) {
  struct Case {
    const char* name;
    std::string address;
    int msBeforeDrop;  // 0: before the worker can have read anything
    bool slow;         // the answer comes after the drop
  } cases[] = {
      {"dropped at once", folder / "face.png", 0, false},
      {"dropped while the outcome is on its way to the main thread", folder / "face.png", 100, false},
      {"dropped mid-transfer", server.Url("/slow.png"), 50, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int lateDeliveries = 0;
    auto owner = std::make_unique<Owner>();
    Start(*owner, c.address, &lateDeliveries);
    if (c.msBeforeDrop) std::this_thread::sleep_for(std::chrono::milliseconds(c.msBeforeDrop));
    owner.reset();
    // A later fetch of a live owner comes back after anything the dropped one had posted.
    Owner witness;
    int witnessed = 0;
    Start(witness, folder / "face.png", &witnessed);
    PumpUntil(*engine, [&witnessed] { return witnessed > 0; });
    ASSERT_EQ(witnessed, 1);
    // The slow answer, had its transfer gone on, would come in now.
    if (c.slow) PumpUntil(*engine, [this] { return slowAnswered.load() > 0; });
    for (int i = 0; i < 20; ++i) {
      engine->Step(1 / 60.f);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(lateDeliveries, 0);
  }
}

TEST_F(ImageFetcherTest, AnOutcomeWhoseEngineHasEndedIsDropped) {
  int delivered = 0;
  Owner owner;
  Start(owner, folder / "face.png", &delivered);
  engine.reset();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the worker posts to a gone engine
  engine = std::make_unique<engine::Engine>();
  Owner witness;
  int witnessed = 0;
  Start(witness, folder / "face.png", &witnessed);
  PumpUntil(*engine, [&witnessed] { return witnessed > 0; });
  EXPECT_EQ(witnessed, 1);
  EXPECT_EQ(delivered, 0);
}

}  // namespace
