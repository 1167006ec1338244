// The coin's pool callbacks: spawn sound, arming, spin and reset; trail; despawn and its sound.
#include "Objects/Coin/Coin.h"

#include <gtest/gtest.h>

#include "CoinTestKit.h"
#include "Common/AI/Hurtable.h"
#include "engine/core/Log.h"
#include "engine/pool/Pool.h"

namespace {

using coin_test::CoinParts;
using coin_test::CoinScene;
using Objects::Coin::Coin;

// Spawns and despawns coins through the pool and checks what the callbacks leave behind: started
// voices, body velocities, the trail and the strike flag. Expected random values are drawn first
// from a seed, which is then set again so that the spawn repeats them. scene.Started() gathers
// voices over the whole scene, so tests of the removal sound use a coin without spawn clips.
// Taking the same object from the pool twice shows what is reset for each life.
TEST(CoinTest, SpawnPlaysADrawnClipOnTheSourceOrAtThePointAndAnEmptyListNothing) {
  struct Case {
    bool withSource;
    int clips;
    bool playSpawnSound;
  };
  for (const Case c : {Case{true, 3, true}, Case{false, 3, true}, Case{true, 0, true}, Case{false, 0, true},
                       Case{true, 3, false}}) {
    SCOPED_TRACE(testing::Message() << "source " << c.withSource << " clips " << c.clips << " on " << c.playSpawnSound);
    CoinScene scene;
    scene.prefab = coin_test::CoinTemplate({.withSource = c.withSource, .spawnClips = c.clips}, {},
                                           [&](Coin& coin) { coin.playSpawnSound = c.playSpawnSound; });
    auto* spawner = scene.Spawner();
    engine::LogCapture log;

    const bool plays = c.clips > 0 && c.playSpawnSound;
    engine::Random::InitState(9);
    // With three clips the index is 0, 1 or 2, matching the names spawn0 to spawn2 that the kit
    // gives them. The -1 is never used, since silent cases leave the loop early.
    const int drawn = plays ? engine::Random::Range(0, c.clips) : -1;
    const float following = engine::Random::value();  // an empty list or a silent coin draws nothing
    engine::Random::InitState(9);
    engine::GameObject* coin = spawner->Spawn();

    ASSERT_EQ(scene.Started().size(), plays ? 1u : 0u);
    // The next value must be the one foreseen above, so the spawn used one draw when it played and
    // none when it did not. An extra draw would shift every later random result.
    EXPECT_EQ(engine::Random::value(), following);
    EXPECT_TRUE(log.Lines().empty());
    if (!plays) continue;
    const engine::AudioVoice& v = scene.Started()[0];
    EXPECT_EQ(v.clipName, "spawn" + std::to_string(drawn));
    if (c.withSource) {
      EXPECT_TRUE(v.oneShot);
      // A coin with a source plays through it, so the voice carries the id of the coin's own
      // AudioSource.
      EXPECT_EQ(v.sourceId, coin->GetComponent<engine::AudioSource>()->GetInstanceID());
    } else {
      EXPECT_EQ(v.position, coin->transform()->position());
      // Without a source on the coin the sound still plays from some source, placed at the coin's
      // position.
      EXPECT_NE(v.sourceId, 0);
    }
  }
}

TEST(CoinTest, SpawnArmsTheStrikeRestartsTheTrailAndAContactStopsIt) {
  CoinScene scene;
  scene.Table();
  // Built from the bare disc because CoinTemplate adds neither a trail nor a Hurtable. Both are
  // added before Coin, so they are already on the root when it arrives.
  scene.prefab = coin_test::DiscTemplate([](engine::GameObject& root) {
    root.AddComponent<engine::TrailRenderer>();
    root.AddComponent<Common::AI::Hurtable>();
    root.AddComponent<Coin>();
  });
  auto* spawner = scene.Spawner();
  engine::GameObject* coin = spawner->SpawnAndEmit(0.0f);
  auto* trail = coin->GetComponent<engine::TrailRenderer>();
  auto* hurt = coin->GetComponent<Common::AI::Hurtable>();
  EXPECT_TRUE(trail->emitting);
  EXPECT_TRUE(hurt->canHurt);
  // 50 steps are 1 s, while a fall of 0.3 m takes about a quarter of a second, so the contact has
  // surely happened.
  scene.Steps(50);  // falls 0.3 m onto the table
  EXPECT_FALSE(trail->emitting);
  EXPECT_FALSE(hurt->canHurt);  // the strike is used up by the first contact

  engine::Pool::Despawn(coin);
  // The same object returns with both flags last seen false, so finding them true shows that they
  // are set anew for a reused coin, not just on a newly built one.
  EXPECT_EQ(spawner->Spawn(), coin);
  EXPECT_TRUE(trail->emitting);
  EXPECT_TRUE(hurt->canHurt);
}

TEST(CoinTest, SpawnSpinsTheCoinWithThreeDrawsWhenAsked) {
  for (const bool spin : {true, false}) {
    CoinScene scene;
    // No spawn clips, so no clip draw comes before the three spin draws and shifts them.
    scene.prefab = coin_test::CoinTemplate({.spawnClips = 0}, {}, [spin](Coin& coin) {
      coin.useRandAngularVelocity = spin;
      coin.minRandAngularVelocity = 2;
      coin.maxRandAngularVelocity = 5;
    });
    auto* spawner = scene.Spawner();
    engine::Random::InitState(4);
    // Drawn in separate statements because C++ does not fix the order in which function arguments
    // are evaluated; the order x, y, z is part of what is checked.
    const float x = engine::Random::Range(2.0f, 5.0f);
    const float y = engine::Random::Range(2.0f, 5.0f);
    const float z = engine::Random::Range(2.0f, 5.0f);
    engine::Random::InitState(4);
    engine::GameObject* coin = spawner->Spawn();
    const engine::Vector3 expected = spin ? engine::Vector3(x, y, z) : engine::Vector3::Zero();
    EXPECT_TRUE(engine::Vector3::Approximately(coin->GetComponent<engine::Rigidbody>()->angularVelocity(), expected));
  }
}

TEST(CoinTest, DespawnStopsTheCoinAndPlaysItsSoundWhereItIs) {
  CoinScene scene;
  scene.prefab = coin_test::CoinTemplate({.spawnClips = 0}, {});
  auto* spawner = scene.Spawner();
  engine::GameObject* coin = spawner->SpawnAndEmit(6.0f);
  // Gives the coin a spin besides its throw, so that both velocities have something to lose on
  // despawn.
  coin->GetComponent<engine::Rigidbody>()->SetAngularVelocity({1, 2, 3});
  scene.Steps(3);
  // Taken before the despawn, while the coin is still in play, as the point where the sound must
  // be.
  const engine::Vector3 at = coin->transform()->position();
  engine::Pool::Despawn(coin);
  auto* body = coin->GetComponent<engine::Rigidbody>();
  EXPECT_EQ(body->velocity(), engine::Vector3::Zero());
  EXPECT_EQ(body->angularVelocity(), engine::Vector3::Zero());
  ASSERT_EQ(scene.Started().size(), 1u);
  EXPECT_EQ(scene.Started()[0].clipName, "despawn");
  EXPECT_EQ(scene.Started()[0].position, at);
}

TEST(CoinTest, ASilentDespawnSilencesThatRemovalOnly) {
  CoinScene scene;
  scene.prefab = coin_test::CoinTemplate({.spawnClips = 0}, {});
  auto* spawner = scene.Spawner();
  engine::GameObject* coin = spawner->Spawn();
  Coin* c = coin->GetComponent<Coin>();

  c->DespawnSilently();
  EXPECT_FALSE(engine::Pool::IsSpawned(coin));
  EXPECT_TRUE(scene.Started().empty());
  // The silence must not come from switching this setting off, or the pooled coin would stay mute
  // in its later lives.
  EXPECT_TRUE(c->playDespawnSound) << "the template's setting stays";

  // It has to be the same object: another coin would not show whether the silence was carried
  // over.
  ASSERT_EQ(spawner->Spawn(), coin);
  engine::Pool::Despawn(coin);
  ASSERT_EQ(scene.Started().size(), 1u) << "the next life's removal sounds again";
  EXPECT_EQ(scene.Started()[0].clipName, "despawn");
}

TEST(CoinTest, WithoutADespawnClipOrWithTheSoundOffTheCoinLeavesQuietly) {
  for (const bool clipMissing : {true, false}) {
    CoinScene scene;
    // The configure step runs after CoinTemplate has set the despawn clip, so the Reset here is
    // not overwritten.
    scene.prefab = coin_test::CoinTemplate({.spawnClips = 0}, {}, [clipMissing](Coin& coin) {
      if (clipMissing) coin.DespawnSound.Reset();
      else coin.playDespawnSound = false;
    });
    engine::GameObject* coin = scene.Spawner()->Spawn();
    // Started after the spawn, so it captures only what the removal logs: a missing clip must not
    // even warn.
    engine::LogCapture log;
    engine::Pool::Despawn(coin);
    EXPECT_TRUE(scene.Started().empty());
    EXPECT_TRUE(log.Lines().empty());
  }
}

}  // namespace
