// Coin-field upkeep: the announcement timeline, thresholds and intervals, the rain's size, the
// routine's lifetime, and the removal operations.
#include "Objects/Coin/CoinMaintainer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoinTestKit.h"
#include "Objects/Coin/CoinCollect.h"
#include "Objects/Coin/CoinCounter.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/pool/Pool.h"

namespace {

using coin_test::CoinScene;
using Objects::Coin::CoinCounter;
using Objects::Coin::CoinMaintainer;
using Objects::Coin::CoinSpawner;

// A timed line of the engine log.
struct TimedLine {
  // Engine time in seconds, read after the step during which the line appeared, so it is exact to
  // one step.
  double time;
  std::string text;
};

// Sets up a coin field and plays it forward while sorting its log output. It is a plain class and
// not a fixture, so a table test can build a new one with its own scene for each case, while
// CoinMaintainerTest inherits it for the single tests. Upkeep has to be called before time is run,
// as it creates the spawner and the counter.
class Upkeeper {
 public:
  // The upkeep on its own object with a counter, raining from a spawner.
  CoinMaintainer* Upkeep(std::function<void(CoinMaintainer&)> configure = {}) {
    spawner = scene.Spawner();
    // Activation waits until the function returns, so the spawner and the changes made by
    // configure are in place before the component starts. Without the batch it could start with
    // the default waits and no spawner.
    engine::ActivationBatch batch;
    engine::GameObject* go = scene.engine.ActiveScene().CreateGameObject("CoinField");
    counter = go->AddComponent<CoinCounter>();
    auto* m = go->AddComponent<CoinMaintainer>();
    m->spawner = spawner;
    if (configure) configure(*m);
    return m;
  }
  // Steps fixed frames for `seconds`, keeping the time of every info line (the toasts).
  void RunSeconds(float seconds) {
    engine::LogCapture capture;
    // Adding 0.5 rounds to the nearest whole number. With steps of 0.02 s, 29.9 s should give 1495
    // steps, and plain truncation could lose one when the quotient comes out slightly too small.
    const int frames = static_cast<int>(seconds / engine::Time::fixedDeltaTime() + 0.5f);
    // The capture keeps every line of this run, so seen marks how far it has been read, and a line
    // gets the time of the step that produced it. Info and error lines go to separate lists, and
    // other levels are dropped. Lines logged between two calls are not captured.
    size_t seen = 0;
    for (int f = 0; f < frames; ++f) {
      scene.Step();
      const auto& lines = capture.Lines();
      for (; seen < lines.size(); ++seen)
        if (lines[seen].level == engine::LogLevel::Info) log.push_back({engine::Time::timeAsDouble(), lines[seen].text});
        else if (lines[seen].level == engine::LogLevel::Error) errors.push_back(lines[seen].text);
    }
  }
  // Asks the pool and not the counter, since the upkeep leaves the counter alone and the tests set
  // it by hand.
  int Coins() { return engine::Pool::CountAll(*scene.prefab); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const TimedLine& l : log) out.push_back(l.text);
    return out;
  }

  CoinScene scene;
  CoinSpawner* spawner = nullptr;
  CoinCounter* counter = nullptr;
  std::vector<TimedLine> log;
  std::vector<std::string> errors;
};

class CoinMaintainerTest : public ::testing::Test, public Upkeeper {};

// With the defaults the first announcement comes at 30 s, the check 60 s later at 90, the rain
// warning at 91 and the rain at 97. The next round is announced as the rain starts, with a wait of
// 120 s, which puts the second check at 217 and its warning at 218.
TEST_F(CoinMaintainerTest, WithTheDefaultsAnEmptyFieldIsAnnouncedCheckedAndRainedOn) {
  Upkeep();
  RunSeconds(29.9f);
  EXPECT_TRUE(log.empty());
  RunSeconds(0.2f);
  RunSeconds(60.0f);
  RunSeconds(7.1f);
  const int afterRainStarts = Coins();
  RunSeconds(4.0f);  // 188 physics steps of 0.02 s take 3.76 s
  const int afterRain = Coins();
  // 101.2 is the sum of the runs so far, 29.9 + 0.2 + 60 + 7.1 + 4, so this run ends at 218.5 s,
  // shortly after the sixth line.
  RunSeconds(218.5f - 101.2f);

  // Each wait ends on the first frame at or after its end, so every wait may add a frame.
  const double frame = engine::Time::fixedDeltaTime() + 1e-3;
  ASSERT_EQ(log.size(), 6u) << testing::PrintToString(Texts());
  const std::vector<std::string> expected{"60s后金币少于 188 将降下金币雨！", "现场金币少于188,填充中...", "6s 后将降落金币雨！",
                                          "120s后金币少于 288 将降下金币雨！", "现场金币少于288,填充中...",
                                          "6s 后将降落金币雨！"};
  EXPECT_EQ(Texts(), expected);
  const double at[] = {30, 90, 91, 97, 217, 218};
  for (size_t k = 0; k < 6; ++k) {
    EXPECT_GE(log[k].time, at[k] - frame) << k;
    // Delays add up from wait to wait, so the allowance grows by one frame a line. The first line
    // may be one frame late and the sixth up to six, about 0.13 s.
    EXPECT_LE(log[k].time, at[k] + frame * static_cast<double>(k + 1)) << k;
  }
  // The runs so far end at 97.2 s, 0.2 s after the rain begins, which is 10 steps of 0.02 s.
  EXPECT_LE(afterRainStarts, 10);  // one coin per physics step from 97 s on, not all at once
  EXPECT_EQ(afterRain, 188);
  EXPECT_EQ(counter->currentCoinCount, 0) << "the upkeep adds nothing to the count itself";
}

TEST_F(CoinMaintainerTest, ThresholdsAndWaitsAdvanceAfterEachRainAndStayAtTheLast) {
  // The counter stays at 0, so every check finds too few coins and leads to a rain. The waits are
  // 1, 2 and 3 s and then stay at 3, as the threshold stays at the last entry. With 7 s from check
  // to rain, the fifth announcement comes at about 37.5 s, well within the 60 s.
  Upkeep([](CoinMaintainer& m) {
    m.secondsBeforeCheckNotify = 0.5f;
    m.checkInterval = 1.0f;
    m.countToMaintainList = {1, 2, 3};
  });
  RunSeconds(60.0f);
  std::vector<std::string> announcements;
  for (const std::string& t : Texts())
    if (t.find("将降下金币雨") != std::string::npos) announcements.push_back(t);
  ASSERT_GE(announcements.size(), 5u);
  EXPECT_EQ(announcements[0], "1s后金币少于 1 将降下金币雨！");
  EXPECT_EQ(announcements[1], "2s后金币少于 2 将降下金币雨！");
  EXPECT_EQ(announcements[2], "3s后金币少于 3 将降下金币雨！");
  EXPECT_EQ(announcements[3], "3s后金币少于 3 将降下金币雨！");
  EXPECT_EQ(announcements[4], "3s后金币少于 3 将降下金币雨！");
}

TEST(CoinMaintainerTableTest, TheRainTopsTheFieldUpToTheThresholdFromTheCountAfterTheWaits) {
  struct Case {
    int countAtCheck;
    int countBeforeRain;
    int rain;
    const char* nextAnnouncement;
  };
  // A count equal to the threshold is enough: 5 of 5 brings no rain and repeats the same round.
  // With 4 at the check, one coin falls. The count is read again before the rain, so 0 rising to 3
  // needs only 5 - 3 = 2 coins. At 7 none are needed, but the round still moves on to 120 s and 9.
  for (const Case c : {Case{5, 5, 0, "60s后金币少于 5 将降下金币雨！"}, Case{4, 4, 1, "120s后金币少于 9 将降下金币雨！"},
                       Case{0, 3, 2, "120s后金币少于 9 将降下金币雨！"}, Case{0, 7, 0, "120s后金币少于 9 将降下金币雨！"}}) {
    SCOPED_TRACE(testing::Message() << "at check " << c.countAtCheck << " before rain " << c.countBeforeRain);
    Upkeeper t;
    t.Upkeep([](CoinMaintainer& m) {
      m.secondsBeforeCheckNotify = 0;
      m.countToMaintainList = {5, 9};
    });
    t.counter->currentCoinCount = c.countAtCheck;
    // Stopping at 60.5 s puts the change of the count after the check at 60 and before the rain at
    // 67. The two runs that follow end at 68.5 s, when the few coins have fallen and the next
    // round has been announced.
    t.RunSeconds(60.5f);  // the check at 60 s
    t.counter->currentCoinCount = c.countBeforeRain;
    t.RunSeconds(7.0f);
    t.RunSeconds(1.0f);
    EXPECT_EQ(t.Coins(), c.rain);
    ASSERT_FALSE(t.log.empty());
    EXPECT_EQ(t.log.back().text, c.nextAnnouncement);
  }
}

TEST(CoinMaintainerTableTest, TheUpkeepEndsWithItsComponentObjectOrScene) {
  struct Case {
    const char* name;
    std::function<void(Upkeeper&, CoinMaintainer&)> end;
  };
  const Case cases[] = {
      {"component disabled", [](Upkeeper&, CoinMaintainer& m) { m.SetEnabled(false); }},
      {"object deactivated", [](Upkeeper&, CoinMaintainer& m) { m.gameObject()->SetActive(false); }},
      {"object destroyed", [](Upkeeper&, CoinMaintainer& m) { engine::Destroy(m.gameObject()); }},
      {"scene unloaded",
       [](Upkeeper& t, CoinMaintainer&) { t.scene.engine.LoadScene("Empty", [](engine::Scene&) {}); }},
  };
  for (const Case& c : cases) {
    for (const float endAt : {0.5f, 1.5f, 8.5f}) {  // before the start, in the check wait, in the rain wait
      SCOPED_TRACE(testing::Message() << c.name << " at " << endAt);
      Upkeeper t;
      CoinMaintainer* m = t.Upkeep([](CoinMaintainer& u) {
        // These waits put the announcement at 1 s, the check at 6, the warning at 7 and the rain
        // at 13. The three end times therefore hit three different waits of the routine.
        u.secondsBeforeCheckNotify = 1;
        u.checkInterval = 5;
      });
      t.RunSeconds(endAt);
      const size_t lines = t.log.size();
      c.end(t, *m);
      // A routine that had survived would reach its rain at 13 s within this time, so unchanged
      // lines and no coins show that it has ended.
      t.RunSeconds(30.0f);
      EXPECT_EQ(t.log.size(), lines);
      EXPECT_EQ(t.Coins(), 0);
      EXPECT_TRUE(t.errors.empty());
    }
  }
}

TEST_F(CoinMaintainerTest, ADestroyedSpawnerIsNeverUsed) {
  Upkeep([](CoinMaintainer& m) {
    m.secondsBeforeCheckNotify = 0;
    m.checkInterval = 1;
  });
  // The check is at 1 s and the warning at 2, so the rain is due at about 8. The spawner
  // disappears during that last wait, and its loss has to be noticed when the rain begins.
  RunSeconds(3.0f);  // in the rain wait
  engine::Destroy(spawner->gameObject());
  RunSeconds(10.0f);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("the coin spawner is gone"), std::string::npos) << errors[0];
}

TEST(CoinMaintainerEmptyListTest, AnEmptyListEndsTheUpkeepWithAnError) {
  Upkeeper empty;
  empty.Upkeep([](CoinMaintainer& m) {
    m.secondsBeforeCheckNotify = 0;
    // The announcement needs a threshold from the list. With none there, the routine must report
    // the error before it writes a single toast.
    m.countToMaintainList.clear();
  });
  empty.RunSeconds(5.0f);
  EXPECT_TRUE(empty.log.empty());
  ASSERT_EQ(empty.errors.size(), 1u);
  EXPECT_NE(empty.errors[0].find("countToMaintainList is empty"), std::string::npos) << empty.errors[0];
}

TEST_F(CoinMaintainerTest, DestroyItRemovesACoinSilentlyOnceAndCountsItRecycleKeepsTheSoundAndCount) {
  // Without spawn clips, any sound started later can only come from the removal.
  scene.prefab = coin_test::CoinTemplate({.spawnClips = 0}, {});
  CoinMaintainer* m = Upkeep();
  counter->currentCoinCount = 10;
  // An object that is not a pooled coin must be left alone by both operations: it stays active and
  // the count stays at 10.
  engine::GameObject* table = scene.engine.ActiveScene().CreateGameObject("NotACoin");

  m->DestroyIt(table);
  m->Recycle(table);
  EXPECT_EQ(counter->currentCoinCount, 10);
  EXPECT_TRUE(table->activeSelf());

  engine::GameObject* coin = spawner->Spawn();
  m->DestroyIt(coin);
  EXPECT_FALSE(engine::Pool::IsSpawned(coin));
  EXPECT_EQ(counter->currentCoinCount, 9);
  EXPECT_TRUE(scene.Started().empty());

  // The pool has to return the same object here, since the point is that the silence of DestroyIt
  // lasts for that one removal only. Recycle then plays the despawn sound and leaves the count at
  // 9.
  ASSERT_EQ(spawner->Spawn(), coin);
  m->Recycle(coin);
  EXPECT_FALSE(engine::Pool::IsSpawned(coin));
  EXPECT_EQ(counter->currentCoinCount, 9);
  ASSERT_EQ(scene.Started().size(), 1u) << "the same pooled coin sounds again";
  EXPECT_EQ(scene.Started()[0].clipName, "despawn");
}

TEST_F(CoinMaintainerTest, ATriggerZoneReportsTheCoinsFallingIntoIt) {
  scene.prefab = coin_test::CoinTemplate({.spawnClips = 0}, {});
  CoinMaintainer* m = Upkeep();
  counter->currentCoinCount = 3;
  engine::GameObject* zone = scene.engine.ActiveScene().CreateGameObject("Drain");
  // With a height of 0.2 the zone reaches from -0.6 to -0.4, below the spawner, so the coin has to
  // fall into it.
  zone->transform()->SetPosition({0, -0.5f, 0});
  auto* box = zone->AddComponent<engine::BoxCollider>();
  box->SetSize({2, 0.2f, 2});
  box->SetIsTrigger(true);
  auto* drain = zone->AddComponent<Objects::Coin::CoinCollect>();
  std::vector<engine::GameObject*> entered;
  drain->OnTriggerEnterEvent.AddPersistentListener([&entered, m](engine::GameObject* go) {
    entered.push_back(go);
    // The coin goes back to the pool from inside its own trigger callback. The list must still
    // hold exactly one entry afterwards, so the coin is reported once and the count drops from 3
    // to 2.
    m->DestroyIt(go);
  });
  engine::GameObject* coin = spawner->SpawnAndEmit(0);
  scene.Steps(50);
  ASSERT_EQ(entered, std::vector<engine::GameObject*>{coin});
  EXPECT_FALSE(engine::Pool::IsSpawned(coin));
  EXPECT_EQ(counter->currentCoinCount, 2);
}

}  // namespace
