// The remote picture loader against a scripted loopback server: cache, one download per address,
// the error picture for every failure, bounded downloads, the local-file road, and images that
// are destroyed or deactivated mid-download.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>

#include "Plugins/UriImage/Script/RunTime/UriImage.h"
#include "Plugins/UriImage/Script/RunTime/UriSpriteLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/Resources.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace {

using Quenbrook::UriImage::UriImage;
using Quenbrook::UriImage::UriImageParam;
using Quenbrook::UriImage::UriSourceType;
using Quenbrook::UriImage::UriSpriteLoader;

// Encodes a real PNG of the given size, filled with opaque red. Building the string from iterators
// keeps the zero bytes that a C string would stop at.
std::string Png(int w, int h) {
  engine::Texture2D t(w, h);
  t.Fill(engine::Color(1, 0, 0, 1));
  const auto bytes = t.EncodeToPNG();
  return std::string(bytes.begin(), bytes.end());
}

// The loader is one instance shared by all tests in the process, so its sprites and requests are
// cleared both before and after each test. Otherwise a cached picture could hide a missing
// download in the next one.
class UriSpriteLoaderTest : public ::testing::Test {
 protected:
  UriSpriteLoaderTest() {
    loader().ClearAllCacheSprites();
    loader().m_LoadRequests.clear();
    engine::Resources::Clear();
        // The part of the path between the folder and the extension is the key for the hit count,
        // so /img/one.png is counted under "one".
        server.Get(R"(/img/(\w+)\.png)", [this](const test_support::LoopbackRequest& req, test_support::LoopbackResponse& res) {
      ++hits[req.matches[1]];
      // Holds the answer back for 300 ms, which gives a test time to destroy or deactivate the
      // image while the download is still running.
      if (req.matches[1] == "slow") std::this_thread::sleep_for(std::chrono::milliseconds(300));
      res.Set(Png(4, 2), "image/png");
    });
    server.Get("/missing.png", [](const test_support::LoopbackRequest&, test_support::LoopbackResponse& res) { res.status = 404; });
    server.Get("/text.png", [](const test_support::LoopbackRequest&, test_support::LoopbackResponse& res) { res.Set("<html>", "text/html"); });
    // The body is 2097168 bytes, 16 more than 2 MiB, and the failure test expects it to be refused
    // for its size.
    server.Get("/huge.png", [](const test_support::LoopbackRequest&, test_support::LoopbackResponse& res) {
      res.Set(std::string(2 * 1024 * 1024 + 16, '\x89'), "image/png");
    });
    // One pixel wider than the 1024 named in the expected message, though the picture itself is
    // tiny.
    server.Get("/wide.png", [](const test_support::LoopbackRequest&, test_support::LoopbackResponse& res) { res.Set(Png(1025, 1), "image/png"); });
    // An http address that leads to a local file. The failure test expects the redirect to be
    // refused, not followed.
    server.Get("/tofile.png", [](const test_support::LoopbackRequest&, test_support::LoopbackResponse& res) { res.Redirect("file:///etc/hostname"); });
    // Started after the routes are registered, so no request can arrive before its handler exists.
    server.Start();
  }
  // A destructor body runs before the members are destroyed, so the shared loader lets go of its
  // sprites and requests while the engine still exists.
  ~UriSpriteLoaderTest() override {
    loader().ClearAllCacheSprites();
    loader().m_LoadRequests.clear();
  }

  static UriSpriteLoader& loader() { return UriSpriteLoader::Instance(); }

  UriImage* NewImage(const char* name) { return engine.ActiveScene().CreateGameObject(name)->AddComponent<UriImage>(); }
  engine::Sprite* ErrorSprite() { return engine::Resources::Load<engine::Sprite>("UriImage/no_image").Get(); }

  // Alternates engine frames with short real waits, because the answers come from server threads
  // that need real time. The limit of 300 rounds gives at least 0.9 seconds, enough for the 300 ms
  // answer. It gives up silently, so callers must check the result themselves.
  template <class F>
  void PumpUntil(F done) {
    for (int i = 0; i < 300 && !done(); ++i) {
      engine.Step(1 / 60.f);
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
  }
  // Done when the loader has no open requests, whether they ended in a picture or in a failure.
  void Settle() {
    PumpUntil([] { return loader().m_LoadRequests.empty(); });
  }

  std::map<std::string, std::atomic<int>> hits;  // outlives the server's handler threads
  engine::Engine engine;
  test_support::LoopbackServer server;
};

TEST_F(UriSpriteLoaderTest, OneDownloadPerAddressAndCachedPicturesShowAtOnce) {
  UriImage* a = NewImage("a");
  UriImage* b = NewImage("b");
  const std::string url = server.Url("/img/one.png");
  a->LoadSpriteFromUri(url, UriSourceType::Remote);
  // Asked for while the first request is still open, so the loader has to join the two: one hit on
  // the server, and the same sprite for both images.
  b->LoadSpriteFromUri(url, UriSourceType::Remote);
  Settle();
  EXPECT_EQ(hits["one"].load(), 1);
  ASSERT_TRUE(a->sprite());
  EXPECT_EQ(a->sprite(), b->sprite());
  EXPECT_EQ(a->sprite()->rect().width, 4);
  EXPECT_EQ(a->sprite()->pivot().x, 0);
  // Capturing starts after the download, so only lines caused by the third image could appear.
  engine::LogCapture log;
  UriImage* c = NewImage("c");
  c->LoadSpriteFromUri(url, UriSourceType::Remote);
  EXPECT_EQ(c->sprite(), a->sprite());  // at once, no request, no log line
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(hits["one"].load(), 1);
}

TEST_F(UriSpriteLoaderTest, EveryFailureShowsTheErrorPicture) {
  // A null logFragment skips the log check for that case.
  struct Case {
    std::string url;
    const char* logFragment;
  } cases[] = {
      {server.Url("/missing.png"), "HTTP 404"},
      {server.Url("/text.png"), "not an image"},
      {server.Url("/huge.png"), "larger than the allowed size"},
      {server.Url("/wide.png"), "image larger than 1024x1024"},
      {server.Url("/tofile.png"), "Unsupported protocol"},
      {"file:///etc/hostname", "only http and https"},
      {"FTP://127.0.0.1/x.png", "only http and https"},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    engine::LogCapture log;
    UriImage* image = NewImage("avatar");
    image->m_Param.IsNativeSize = true;
    image->LoadSpriteFromUri(c.url, UriSourceType::Remote);
    Settle();
    // Checked first, because if the error picture failed to load, two null pointers would compare
    // equal below and the test would pass for nothing.
    ASSERT_NE(ErrorSprite(), nullptr);
    EXPECT_EQ(image->sprite().Get(), ErrorSprite());
    // A failure leaves no entry behind, so the error picture is not kept as the cached sprite of
    // the address.
    EXPECT_TRUE(loader().m_CacheSprites.empty());
    if (c.logFragment) {
      EXPECT_TRUE(log.ContainsFragment(c.logFragment)) << testing::PrintToString(log.Texts());
    }
  }
}

TEST_F(UriSpriteLoaderTest, InactiveImagesGetTheErrorPictureAndNoRequest) {
  UriImage* image = NewImage("hidden");
  image->gameObject()->SetActive(false);
  engine::LogCapture log;
  image->LoadSpriteFromUri(server.Url("/img/hidden.png"), UriSourceType::Remote);
  // No frame has run since the call, so the error picture must have been set within it.
  EXPECT_EQ(image->sprite().Get(), ErrorSprite());
  EXPECT_TRUE(log.Contains("[" + image->Describe() + "] is not active"));
  EXPECT_TRUE(loader().m_LoadRequests.empty());
  EXPECT_EQ(hits["hidden"].load(), 0);
}

TEST_F(UriSpriteLoaderTest, ADestroyedImageIsClearedAtTheNextRequest) {
  UriImage* doomed = NewImage("doomed");
  // Taken now because the image is gone by the time its description is compared with the log.
  const std::string text = doomed->Describe();
  doomed->LoadSpriteFromUri(server.Url("/img/slow.png"), UriSourceType::Remote);
  engine::Destroy(doomed->gameObject());
  engine.Step(1 / 60.f);
  // Destroying the image does not remove its request. The entry stays until another request comes
  // in, which the exact log text below confirms.
  EXPECT_EQ(loader().m_LoadRequests.size(), 1u);
  engine::LogCapture log;
  UriImage* other = NewImage("other");
  other->LoadSpriteFromUri(server.Url("/img/fresh.png"), UriSourceType::Remote);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Clear:" + text}));
  Settle();
  EXPECT_TRUE(other->sprite());
}

TEST_F(UriSpriteLoaderTest, AnImageDeactivatedMidDownloadCanLoadAnotherAddressLater) {
  UriImage* image = NewImage("row");
  image->LoadSpriteFromUri(server.Url("/img/slow.png"), UriSourceType::Remote);
  // One frame with the image active, so that its download routine is running before it is stopped.
  engine.Step(1 / 60.f);
  image->gameObject()->SetActive(false);  // stops its download routine
  engine.Step(1 / 60.f);
  image->gameObject()->SetActive(true);
  // The abandoned request for the slow picture must not keep the same image from starting a new
  // one.
  image->LoadSpriteFromUri(server.Url("/img/next.png"), UriSourceType::Remote);
  Settle();
  EXPECT_EQ(hits["next"].load(), 1);
  ASSERT_TRUE(image->sprite());
  EXPECT_EQ(loader().m_CacheSprites.count(server.Url("/img/next.png")), 1u);
}

TEST_F(UriSpriteLoaderTest, LocalFilesOnlyThroughTheLocalFileRoad) {
  test_support::TempFolder dir;
  dir.Put("face.png", Png(3, 5));
  UriImage* image = NewImage("local");
  // The picture then goes to the override sprite, and the normal sprite has to stay unset.
  image->m_Param.IsOverrideSprite = true;
  image->LoadSpriteFromUri(dir / "face.png", UriSourceType::LocalFile);
  Settle();
  ASSERT_TRUE(image->overrideSprite());
  EXPECT_FALSE(image->sprite());
  EXPECT_EQ(image->overrideSprite()->rect().height, 5);
  EXPECT_EQ(loader().m_CacheSprites.count("file://" + (dir / "face.png")), 1u);

  UriImage* missing = NewImage("missing");
  missing->LoadSpriteFromUri(dir / "none.png", UriSourceType::LocalFile);
  // Checked without Settle: a file that does not exist gives the error picture during the call.
  EXPECT_EQ(missing->sprite().Get(), ErrorSprite());
  UriImage* empty = NewImage("empty");
  empty->LoadSpriteFromUri("", UriSourceType::LocalFile);
  EXPECT_FALSE(empty->sprite());
}

}  // namespace
