// A collected coin's flight to the counter: the start, the end point and scale, the credit on
// arrival, the arrival sound and the return to the pool.
#include "Objects/Coin/CoinMovableToUI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CoinTestKit.h"
#include "engine/core/Log.h"
#include "engine/pool/Pool.h"

namespace {

using coin_test::CoinParts;
using coin_test::CoinScene;
using Objects::Coin::Coin;
using Objects::Coin::CoinMovableToUI;

// Builds a camera, a counter and a pooled coin, and records each credit raised on coinChange.
// Tests start the flight through Flight(coin) and then step the engine, since movement, credit and
// return to the pool happen over frames.
class CoinFlightTest : public ::testing::Test {
 protected:
  // A coin of the given parts lying at the origin under the main camera, the counter at
  // counterPosition, credits recorded.
  engine::GameObject* Coin(CoinParts parts, engine::Vector3 counterPosition = {0.2f, 0.5f, 0.3f}) {
    scene.MainCamera();
    // Each call to Coin() replaces counter, so it refers to the UI root made last.
    counter = scene.UIRoot(counterPosition);
    scene.prefab = coin_test::CoinTemplate(parts, coinChange);
    coinChange->OnEventRaised.AddKeyed(this, [this](int v) { credits.push_back(v); });
    engine::GameObject* coin = scene.Spawner()->Spawn();
    coin->transform()->SetPosition({0, 0.001f, 0});
    return coin;
  }
  static CoinMovableToUI* Flight(engine::GameObject* coin) { return coin->GetComponent<CoinMovableToUI>(); }
  // Runs frames until the coin is back in the pool (at most `limit` frames); returns how many.
  int RunUntilDespawned(engine::GameObject* coin, int limit = 1000) {
    // f is the number of frames stepped so far, so a coin that returns in the first frame gives 1.
    // The result -1 means the limit ran out, which is why callers can test for a value above 0.
    for (int f = 1; f <= limit; ++f) {
      scene.engine.Step(1.0f / 60.0f);
      if (!engine::Pool::IsSpawned(coin)) return f;
    }
    return -1;
  }

  CoinScene scene;
  std::shared_ptr<IntEventChannelSO> coinChange = std::make_shared<IntEventChannelSO>("CoinChangeChannel");
  engine::RectTransform* counter = nullptr;
  std::vector<int> credits;
};

// Separates the three moments of a collection: the tap credits nothing, the arrival credits 5
// once, and the pool gets the coin back only after the arrival sound. A second tap in flight must
// not lead to credits of 5 and 5.
TEST_F(CoinFlightTest, TheCoinIsCreditedOnArrivalNotAtTheTapAndOnlyOnce) {
  engine::GameObject* coin = Coin({.value = 5, .flyTime = 1.0f});
  engine::LogCapture log;
  Flight(coin)->OnCollect();
  scene.engine.Step(1.0f / 60.0f);
  Flight(coin)->OnCollect();  // a second tap during the flight
  EXPECT_TRUE(credits.empty());
  EXPECT_TRUE(coin->GetComponent<engine::Rigidbody>()->isKinematic());

  // Together with the frame stepped before, this covers the whole flyTime of 1 s, so the coin has
  // arrived but its sound is still playing.
  scene.engine.RunFor(1.0f);
  EXPECT_EQ(credits, std::vector<int>{5});
  EXPECT_TRUE(engine::Pool::IsSpawned(coin)) << "waits for the arrival sound";
  EXPECT_TRUE(engine::Vector3::Approximately(coin->transform()->position(), counter->position()))
      << "without a UI camera the coin flies to the counter itself";
  EXPECT_EQ(log.Texts(), std::vector<std::string>{}) << "nothing logged before the end";

  const int frames = RunUntilDespawned(coin);
  // 0.4 s at 60 frames per second is 24 frames. The window leaves room for sound frames that
  // RunFor already covered and for rounding to whole frames.
  EXPECT_GE(frames, 20);  // the 0.4 s arrival sound, in frames of 1/60 s
  EXPECT_LE(frames, 27);
  EXPECT_EQ(credits, std::vector<int>{5});
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"move completed"});
  std::vector<std::string> clips;
  for (const engine::AudioVoice& v : scene.Started()) clips.push_back(v.clipName);
  EXPECT_EQ(clips, (std::vector<std::string>{"spawn0", "arrival", "despawn"}));
}

// Without an audio source there is no sound to wait for, so credit and return fall in the same
// frame.
TEST_F(CoinFlightTest, ACoinWithoutAnAudioSourceIsCreditedAndGivenBackAtOnce) {
  engine::GameObject* coin = Coin({.withSource = false, .flyTime = 0.5f});
  engine::LogCapture log;
  Flight(coin)->OnCollect();
  int frames = 0;
  // Stops in the very frame that brings the credit, so the pool check below looks at that frame.
  // The flight takes about 30 frames; the limit of 100 keeps a missing credit from looping
  // forever.
  while (credits.empty() && frames < 100) {
    scene.engine.Step(1.0f / 60.0f);
    ++frames;
  }
  EXPECT_EQ(credits, std::vector<int>{1});
  EXPECT_FALSE(engine::Pool::IsSpawned(coin)) << "in the arrival frame itself";
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"move completed"});
}

class CoinFlightScaleTest : public CoinFlightTest, public ::testing::WithParamInterface<float> {};

// The final scale multiplies the size the coin has when tapped, not the template's size: 2 with a
// final scale of 0.1 ends at 0.2, and with 1.0 it stays 2.
TEST_P(CoinFlightScaleTest, TheCoinShrinksToTheFinalScaleOfItsSizeAtTheTap) {
  const float finalScale = GetParam();
  engine::GameObject* coin = Coin({.flyTime = 0.5f, .finalScale = finalScale});
  coin->transform()->SetLocalScale({2, 2, 2});
  Flight(coin)->OnCollect();
  scene.engine.RunFor(0.5f);
  EXPECT_TRUE(engine::Vector3::Approximately(coin->transform()->localScale(), engine::Vector3(2, 2, 2) * finalScale));
  // The next life starts at the template's scale, simulated and not collected.
  RunUntilDespawned(coin);
  // The pool must hand out the same object again, otherwise the checks below would look at a coin
  // that is not the reused one.
  ASSERT_EQ(scene.Spawner()->Spawn(), coin);
  EXPECT_EQ(coin->transform()->localScale(), engine::Vector3::One());
  EXPECT_FALSE(coin->GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_FALSE(Flight(coin)->hasCollected());
}

INSTANTIATE_TEST_SUITE_P(FinalScales, CoinFlightScaleTest, ::testing::Values(1.0f, 0.1f));

TEST_F(CoinFlightTest, AtTheStartTheCoinFacesTheCameraTurnedAboutItsUpAxis) {
  engine::GameObject* coin = Coin({});
  coin->transform()->SetPosition({0.3f, 0, 0});
  engine::Random::InitState(2);
  const float turn = engine::Random::Range(10.0f, 160.0f);
  // Seeding again with the same value lets OnStartMove draw the number already stored in turn.
  // This holds only while that draw is its first and uses the same range.
  engine::Random::InitState(2);
  Flight(coin)->OnStartMove();
  const engine::Vector3 toCamera = (engine::Vector3(0, 1, 0) - engine::Vector3(0.3f, 0, 0)).Normalized();
  const engine::Quaternion facing = engine::Quaternion::LookRotation(toCamera);
  // The turn is multiplied on the right, so it is about the coin's own up axis after it faces the
  // camera, not about the world's.
  const engine::Quaternion expected = facing * engine::Quaternion::AngleAxis(turn, engine::Vector3::Up());
  // A quaternion and its negative describe the same rotation, hence the absolute value of the dot
  // product.
  EXPECT_GT(std::fabs(engine::Quaternion::Dot(coin->transform()->rotation(), expected)), 0.99999f);
  EXPECT_GE(turn, 10.0f);
  EXPECT_LE(turn, 160.0f);

  // A disc whose face is its up axis shows its face where a forward-facing model shows its front.
  engine::GameObject* disc = Coin({});
  disc->transform()->SetPosition({0.3f, 0, 0});
  // This quarter turn about x carries the up axis onto forward, so the disc's up axis ends where
  // expected points its forward axis.
  Flight(disc)->faceTurn = engine::Quaternion::Euler(90.0f, 0.0f, 0.0f);
  engine::Random::InitState(2);
  Flight(disc)->OnStartMove();
  const engine::Vector3 face = disc->transform()->rotation() * engine::Vector3::Up();
  EXPECT_TRUE(engine::Vector3::Approximately(face, expected * engine::Vector3::Forward()));
}

// The end point is found through the screen: the counter's viewport position in the UI camera is
// turned back into a world point by the main camera.
TEST_F(CoinFlightTest, WithAUICameraTheCoinEndsWhereTheMainCameraShowsTheCounter) {
  engine::GameObject* coin = Coin({.flyTime = 0.5f}, {5, 5, 5});
  engine::GameObject* uiCamObject = scene.engine.ActiveScene().CreateGameObject("UI Camera");
  uiCamObject->transform()->SetPosition({5, 5, 0});
  auto* uiCam = uiCamObject->AddComponent<engine::Camera>();
  uiCam->orthographic = true;
  // Has to be set before OnCollect, which copies the UI camera and the target into param at once,
  // before any frame runs.
  UIControl::Instance()->SetUICamera(uiCam);
  const engine::Vector3 viewport = uiCam->WorldToViewportPoint(counter->position());
  const engine::Vector3 expected = engine::Camera::main()->ViewportToWorldPoint(viewport);

  Flight(coin)->OnCollect();
  EXPECT_EQ(Flight(coin)->param.UICamera.Get(), uiCam);
  EXPECT_EQ(Flight(coin)->param.target.Get(), counter);
  scene.engine.RunFor(0.5f);
  EXPECT_TRUE(engine::Vector3::Approximately(coin->transform()->position(), expected));
}

// The missing channel only drops the credit; the coin must still finish and return to the pool.
TEST_F(CoinFlightTest, WithoutACoinChangeChannelTheRestOfTheArrivalRuns) {
  engine::GameObject* coin = Coin({.flyTime = 0.2f});
  Flight(coin)->coinChangeEvent.Reset();
  Flight(coin)->OnCollect();
  EXPECT_GT(RunUntilDespawned(coin), 0);
  EXPECT_TRUE(credits.empty());
}

}  // namespace
