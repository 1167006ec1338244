// The program itself, driven only by scripted touches: a first start in an empty data folder
// (toasts, file, panel, tutorial), a session through knocks, the shop, the inventory and a paid
// own word, a quit on SIGTERM, and a second start that shows every change; and saves that a
// kill -9 at any moment never leaves broken.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// Where the controls are on the 540 x 960 headless screen (pixels from the bottom-left).
//   safety-policy "同意" (270,190); knock button (270,185); shop (455,115); inventory (455,200);
//   new form of address (455,285); screens' close (480,910); first item views (95,730),
//   (255,730); buy panel + (392,485) and 购买 (185,405); shop message OK (270,420); the text
//   entry's field (270,480), its cost button and its message OK (270,389).
constexpr const char* kFirstSession = R"(
2.0 tap 270 190
2.5 tap 100 900
3.0 tap 270 185
3.5 tap 100 900
4.0 tap 100 900
4.5 tap 100 900
5.0 tap 270 185
5.3 tap 270 185
5.6 tap 270 185
5.9 tap 270 185
6.2 tap 270 185
6.5 tap 270 185
7.0 tap 455 115
7.5 tap 95 730
8.0 tap 392 485
8.5 tap 185 405
9.5 tap 270 420
10.0 tap 480 910
10.5 tap 455 200
11.0 tap 95 730
11.5 tap 255 730
12.0 tap 480 910
12.5 tap 455 285
13.0 tap 270 480
13.2 text 阿宝
13.5 tap 270 389
14.0 tap 270 389
14.5 tap 270 185
14.8 tap 270 185
15.1 tap 270 185
15.4 tap 270 185
15.7 tap 270 185
16.0 tap 270 185
16.3 tap 270 185
16.6 tap 270 185
)";

constexpr const char* kSecondSession = R"(
2.0 tap 270 190
2.5 tap 270 185
3.0 tap 270 185
3.3 tap 270 185
3.6 tap 270 185
3.9 tap 270 185
4.2 tap 270 185
4.5 tap 270 185
4.8 tap 270 185
6.0 quit
)";

class PlayerProgramTest : public ::testing::Test {
 protected:
  test_support::ChildProcess Start(const std::string& script, const std::string& log) {
    dir.Put("script.txt", script);
    return test_support::ChildProcess::Spawn(
        PLOVINAR_PROGRAM, {"--headless", "--seed", "1", "--data-dir", dir / "data", "--script", dir / "script.txt", "--log", log},
        dir / "out.txt");
  }
  // Waits until the log holds text (or about ten seconds passed).
  bool WaitForLog(const std::string& log, const std::string& text) {
    for (int i = 0; i < 1000; ++i) {
      if (ReadFile(log).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  nlohmann::json Saved() { return nlohmann::json::parse(ReadFile(dir / "data/playerData.json")); }

  test_support::TempFolder dir;
};

TEST_F(PlayerProgramTest, FirstStartSessionQuitAndSecondStart) {
  std::filesystem::create_directories(dir / "data");
  const std::string firstLog = dir / "first.txt";
  test_support::ChildProcess first = Start(kFirstSession, firstLog);
  ASSERT_TRUE(WaitForLog(firstLog, "Knock phrase: 老板,")) << ReadFile(firstLog);
  // The own word passes the local censor and joins the forms of address of the later phrases.
  ASSERT_TRUE(WaitForLog(firstLog, "Knock phrase: 阿宝,")) << ReadFile(firstLog);
  ::kill(first.pid, SIGTERM);
  ASSERT_EQ(first.Wait(), 0) << ReadFile(dir / "out.txt");

  const std::string log = ReadFile(firstLog);
  // Toasts and the new record, in order.
  const std::size_t loading = log.find("载入玩家数据中...");
  const std::size_t created = log.find("No User Data, Create from default");
  const std::size_t loaded = log.find("玩家数据载入完成...");
  ASSERT_NE(loading, std::string::npos);
  EXPECT_LT(loading, created);
  EXPECT_LT(created, loaded);
  // The equip road: 老板 bought and equipped, 大爷 put away.
  EXPECT_NE(log.find("物品[老板]:已装备"), std::string::npos);
  EXPECT_NE(log.find("物品[大爷]:已卸下"), std::string::npos);
  EXPECT_EQ(Count(log.substr(log.find("物品[大爷]:已卸下")), "Knock phrase: 大爷"), 0);
  EXPECT_NE(log.find("Quit on SIGTERM"), std::string::npos);

  const nlohmann::json afterFirst = Saved();
  EXPECT_FALSE(afterFirst["isFirstTimeGame"]);
  // 20 coins (plus whatever coins were collected), 5 for 老板 and 10 for each own word kept; an
  // own word the censor could not judge gives its coins back.
  const int collected = afterFirst["currency"]["coinCollected"];
  const auto ownWords = static_cast<int>(afterFirst["inventory"]["customStringItemDatas"].size());
  EXPECT_EQ(afterFirst["currency"]["coinCurrent"], collected - 5 - 10 * ownWords);
  EXPECT_EQ(afterFirst["shop"]["records"].size(), 1u);
  EXPECT_EQ(ownWords, 1) << log;
  EXPECT_EQ(afterFirst["inventory"]["customStringItemDatas"].dump().find("阿宝") != std::string::npos, true);
  EXPECT_EQ(log.find("10 coins given back"), std::string::npos) << log;
  EXPECT_EQ(afterFirst["knockerData"][0]["name"], "小可爱");

  // Second start: every change is there, nothing is made from the defaults, no tutorial (the
  // first knock-button tap after the panel already knocks).
  const std::string secondLog = dir / "second.txt";
  test_support::ChildProcess second = Start(kSecondSession, secondLog);
  ASSERT_EQ(second.Wait(), 0) << ReadFile(dir / "out.txt");
  const std::string log2 = ReadFile(secondLog);
  EXPECT_EQ(log2.find("No User Data, Create from default"), std::string::npos);
  EXPECT_NE(log2.find("玩家数据载入完成..."), std::string::npos);
  EXPECT_GT(Count(log2, "Knock phrase: "), 0) << log2;
  EXPECT_EQ(Count(log2, "Knock phrase: 大爷"), 0) << log2;
  const nlohmann::json afterSecond = Saved();
  EXPECT_EQ(afterSecond["currency"], afterFirst["currency"]);
  EXPECT_EQ(afterSecond["inventory"], afterFirst["inventory"]);
  EXPECT_EQ(afterSecond["shop"]["records"].size(), 1u);
}

// The data folder is one game's at a time: a second start on it refuses at once, says why and
// changes nothing (not even the log the first game writes); the first plays on and keeps the
// player's own word; once it has quit, the folder is free again.
TEST_F(PlayerProgramTest, ASecondGameOnTheSameFolderRefusesAndNothingIsLost) {
  std::filesystem::create_directories(dir / "data");
  const std::string log = dir / "first.txt";
  test_support::ChildProcess first = Start(kFirstSession, log);
  ASSERT_TRUE(WaitForLog(log, "Knock phrase: 阿宝,")) << ReadFile(log);
  auto snapshot = [this] {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "data"))
      files[entry.path().filename().string()] = ReadFile(entry.path().string());
    return files;
  };
  const auto before = snapshot();
  const std::string logBefore = ReadFile(log);

  dir.Put("second.txt", kSecondSession);
  test_support::ChildProcess second = test_support::ChildProcess::Spawn(
      PLOVINAR_PROGRAM, {"--headless", "--data-dir", dir / "data", "--script", dir / "second.txt", "--log", log},
      dir / "second-out.txt");
  EXPECT_EQ(second.Wait(std::chrono::seconds(10)), 3);
  EXPECT_EQ(ReadFile(dir / "second-out.txt"), "plovinar: the folder '" + dir / "data" +
                                                  "' is in use by another program (process " + std::to_string(first.pid) +
                                                  "); quit that game first, or give another --data-dir\n");
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(ReadFile(log).substr(0, logBefore.size()), logBefore);

  ::kill(first.pid, SIGTERM);
  ASSERT_EQ(first.Wait(), 0) << ReadFile(dir / "out.txt");
  EXPECT_NE(Saved()["inventory"]["customStringItemDatas"].dump().find("阿宝"), std::string::npos);

  test_support::ChildProcess again = Start(kSecondSession, dir / "again.txt");
  EXPECT_EQ(again.Wait(), 0) << ReadFile(dir / "out.txt");
  EXPECT_NE(Saved()["inventory"]["customStringItemDatas"].dump().find("阿宝"), std::string::npos);
}

// Under a file-size limit (RLIMIT_FSIZE) a write beyond it fails with an error that the save
// reports, instead of the game being killed by SIGXFSZ; the saved file keeps its old content.
TEST_F(PlayerProgramTest, ASaveBeyondAFileSizeLimitFailsWithAnErrorAndTheGameQuitsInOrder) {
  nlohmann::json save = nlohmann::json::parse(ReadFile(PLOVINAR_TEST_DATA_DIR "/player/afterSession.json"));
  save["shop"]["records"][0]["transaction"]["itemDataObject"]["item"]["instanceID"] = 0;  // as a later run reads it
  const nlohmann::json record = save["shop"]["records"][0];
  for (int i = 0; i < 2000; ++i) save["shop"]["records"].push_back(record);
  dir.Put("data/playerData.json", save.dump());
  const std::string saved = ReadFile(dir / "data/playerData.json");
  ASSERT_GT(saved.size(), 200000u);

  std::vector<std::string> args = {PLOVINAR_PROGRAM, "--headless", "--seed", "1", "--frames", "30",
                                   "--data-dir", dir / "data", "--log", dir / "log.txt"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string output = dir / "out.txt";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit limit{100000, 100000};
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0 || out < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) ::_exit(126);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile(output);
  const std::string log = ReadFile(dir / "log.txt");
  EXPECT_NE(log.find("Error: MyPlayerDataManager: the player data was not saved: cannot write '" + dir / "data/playerData.json" +
                     "': File too large"),
            std::string::npos)
      << log;
  EXPECT_TRUE(ReadFile(dir / "data/playerData.json") == saved) << "the saved file changed";
  for (const std::string& name : dir.List("data")) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << "left behind: " << name;
}

// kill -9 at random moments of a session: the file is always whole, never empty, and one of the
// contents the program wrote.
TEST_F(PlayerProgramTest, KilledAtAnyMomentTheFileIsWholeOrTheOldOne) {
  std::filesystem::create_directories(dir / "data");
  // A session that saves often: pause/resume every few frames.
  std::string script;
  for (int i = 0; i < 400; ++i) {
    script += std::to_string(0.05 * i + 0.1) + " pause\n" + std::to_string(0.05 * i + 0.125) + " resume\n";
  }
  dir.Put("script.txt", script);
  std::mt19937 random(12345);
  int kills = 0;
  for (int run = 0; run < 20; ++run) {
    test_support::ChildProcess child = test_support::ChildProcess::Spawn(
        PLOVINAR_PROGRAM, {"--headless", "--realtime", "--seed", std::to_string(run), "--data-dir", dir / "data", "--script", dir / "script.txt"},
        dir / "out.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(30, 900)(random)));
    ::kill(child.pid, SIGKILL);
    child.Wait();
    ++kills;
    SCOPED_TRACE(run);
    if (!std::filesystem::exists(dir / "data/playerData.json")) continue;  // killed before the first save
    const std::string text = ReadFile(dir / "data/playerData.json");
    ASSERT_FALSE(text.empty());
    nlohmann::json parsed;
    ASSERT_NO_THROW(parsed = nlohmann::json::parse(text)) << text.substr(0, 200);
    EXPECT_TRUE(parsed.contains("knockerData"));
  }
  EXPECT_EQ(kills, 20);
}

}  // namespace
