// Login through the platform service against a scripted loopback server: toasts, profile
// conversion, the follow-up action, the success event and the failure road.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "TapTap/TapUserDataManager.h"
#include "engine/core/Time.h"
#include "game/TapTap/OnlineTestKit.h"

namespace {

using Common::UserData::UserInfo;
using Common::UserData::UserType;
using TapTap::TapUserDataManager;

// Builds a manager, pumps the engine until its login has ended, and reads the outcome from the
// toasts, the logged errors and the manager's own state. The tests that log in start the service
// first, and hold mutex whenever they touch loginStatus, loginBody or loginRequests, which the
// scripted server uses too.
class TapUserDataManagerTest : public online_test::OnlineTest {
 protected:
  TapUserDataManager* Make() {
    auto* m = engine.ActiveScene().CreateGameObject("Platform")->AddComponent<TapUserDataManager>();
    // Stores the time rather than a flag, so a test can also measure how long after the action the
    // event came.
    m->OnSuccessfullyLogin.AddListener(this, [this] { successAt = engine::Time::time(); });
    return m;
  }
  // Logs in and waits until the routine has ended (a toast after the first one).
  void LoginAndWait(TapUserDataManager* m, std::function<void()> action) {
    m->Login(true, std::move(action));
    // The first toast announces the attempt and the second gives its outcome. Toasts left in the
    // log by an earlier login count too, which is why the case loops clear the log before each
    // one.
    PumpUntil([this] { return Toasts().size() >= 2; });
    // The success event comes 1 s after the action, so 1.2 s leaves room for it, or shows that it
    // never came.
    Pump(1.2f);
  }
  std::vector<std::string> Toasts() const {
    std::vector<std::string> out;
    // rfind with position 0 matches only at the start of the line, so this keeps login toasts in
    // their order and drops other info lines.
    for (const auto& t : Info())
      if (t.rfind("尝试", 0) == 0 || t.rfind("登录", 0) == 0) out.push_back(t);
    return out;
  }
  // Negative means the event has not fired.
  float successAt = -1;
};

TEST_F(TapUserDataManagerTest, LoginAnswersTable) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    // Kept apart from the status, because an answer of 200 still fails the login when the profile
    // cannot be converted.
    bool loggedIn;
    std::vector<std::string> toasts;
    // The refused case carries {0} and %s in the service's message and expects them back
    // unchanged, which shows the text is not run through a formatter.
    std::vector<std::string> errors;
  } cases[] = {
      {"success", 200, R"({"sessionToken":"s","user":{"objectId":"u1","nickname":"小明","avatar":"https://h/a.png"}})", true,
       {"尝试登陆中...", "登录成功！[小明]"}, {}},
      {"no nickname", 200, R"({"sessionToken":"s","user":{"objectId":"u1"}})", true, {"尝试登陆中...", "登录成功！[]"}, {}},
      {"avatar not text", 200, R"({"sessionToken":"s","user":{"objectId":"u1","nickname":"a","avatar":7}})", false,
       {"尝试登陆中...", "登录失败，请重新尝试"}, {}},
      {"refused by the service", 403, R"({"code":403,"error":"wrong client credentials {0}%s"})", false,
       {"尝试登陆中...", "登录失败，请重新尝试"}, {"403 : wrong client credentials {0}%s"}},
  };
  StartService();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The inner scope releases the lock before the login is pumped.
      std::lock_guard<std::mutex> lock(mutex);
      loginStatus = c.status;
      loginBody = c.body;
    }
    log.Clear();
    // The fixture lives through all the cases, so a time left by the last success would make a
    // failed login look successful.
    successAt = -1;
    TapUserDataManager* m = Make();
    int actions = 0;
    LoginAndWait(m, [&actions] { ++actions; });
    EXPECT_EQ(Toasts(), c.toasts);
    EXPECT_EQ(Errors(), c.errors);
    EXPECT_EQ(actions, c.loggedIn ? 1 : 0);
    EXPECT_EQ(m->UserInfo() != nullptr, c.loggedIn);
    EXPECT_EQ(successAt >= 0, c.loggedIn);
    // Goes by the status, not by loggedIn, so the case with the bad avatar is checked here as
    // well.
    if (c.status == 200) {
      ASSERT_TRUE(m->currentUser);  // set even when the profile conversion fails
      EXPECT_EQ(m->currentUser->objectId, "u1");
    }
    if (c.loggedIn) {
      EXPECT_EQ(m->UserInfo()->id, "u1");
      EXPECT_EQ(m->UserInfo()->type, UserType::Account);
    }
    engine::Destroy(m->gameObject());
    // Lets the frame end, so the destroyed manager is gone before the next case makes its own.
    engine.Step(1 / 60.f);
  }
}

// The account file holds the player's identity on the server: a damaged one is kept aside as
// ".bad" and logged before a new account replaces it; one that cannot be kept aside stays, and
// the login fails.
TEST_F(TapUserDataManagerTest, ADamagedAccountFileIsKeptAsBadAndLoggedBeforeANewAccount) {
  StartService();
  const std::string file = dir / "account.json";
  const struct {
    const char* name;
    std::string text;
    bool badIsAFolder = false;  // no copy can be made
  } cases[] = {
      {"not JSON", "{\"accountKey\":\"k"},
      {"empty", ""},
      {"a key that is not text", R"({"accountKey":5})"},
      {"an empty key", R"({"accountKey":""})"},
      {"not an object", R"(["k"])"},
      {"no copy possible", "{broken", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case kept, so the copy read below can only come from this login.
    std::filesystem::remove_all(file + ".bad");
    dir.Put("account.json", c.text);
    // A folder with something in it cannot be replaced by a file, so keeping the damaged file
    // aside fails.
    if (c.badIsAFolder) std::filesystem::create_directories(file + ".bad/x");
    log.Clear();
    {
      std::lock_guard<std::mutex> lock(mutex);
      loginRequests.clear();
    }
    TapUserDataManager* m = Make();
    LoginAndWait(m, nullptr);
    const std::string now = dir.Read("account.json");
    if (c.badIsAFolder) {
      EXPECT_EQ(Toasts().back(), "登录失败，请重新尝试");
      EXPECT_EQ(now, c.text);
      EXPECT_TRUE(log.ContainsFragment("[ERROR] "));
      EXPECT_TRUE(log.ContainsFragment("account.json' is damaged and cannot be kept aside ("));
      std::lock_guard<std::mutex> lock(mutex);
      // The login stops before it reaches the server, so no new account is made there while the
      // old file still stands.
      EXPECT_TRUE(loginRequests.empty());
    } else {
      EXPECT_EQ(Toasts().back(), "登录成功！[小明]");
      EXPECT_EQ(dir.Read("account.json.bad"), c.text);
      EXPECT_TRUE(log.ContainsFragment("[WARNING] "));
      EXPECT_TRUE(log.ContainsFragment("account.json' is damaged; kept as '" + file + ".bad', and a new account is made"));
      const nlohmann::json saved = nlohmann::json::parse(now);
      ASSERT_TRUE(saved["accountKey"].is_string());
      EXPECT_EQ(saved["accountKey"].get<std::string>().size(), 48u);
      std::lock_guard<std::mutex> lock(mutex);
      ASSERT_EQ(loginRequests.size(), 1u);
      // The key sent must be the key saved, or the player would be logged in to an account that
      // the file cannot find again.
      EXPECT_EQ(nlohmann::json::parse(loginRequests[0])["accountKey"], saved["accountKey"]);
    }
    engine::Destroy(m->gameObject());
    engine.Step(1 / 60.f);
  }
  // A whole file is kept as it is, and its key used.
  dir.Put("account.json", R"({"accountKey":"kept-key"})");
  std::filesystem::remove_all(file + ".bad");
  TapUserDataManager* m = Make();
  LoginAndWait(m, nullptr);
  EXPECT_EQ(dir.Read("account.json"), R"({"accountKey":"kept-key"})");
  EXPECT_FALSE(std::filesystem::exists(file + ".bad"));
  std::lock_guard<std::mutex> lock(mutex);
  EXPECT_EQ(nlohmann::json::parse(loginRequests.back())["accountKey"], "kept-key");
}

TEST_F(TapUserDataManagerTest, ARefusedConnectionFailsTheLoginWithoutAServiceLine) {
  // Nothing listens at this address, so there is no status or message to log. The 403 case, by
  // contrast, logs one error line.
  StartService(test_support::ClosedLoopbackUrl());
  TapUserDataManager* m = Make();
  LoginAndWait(m, [] { ADD_FAILURE() << "action after a failed login"; });
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"尝试登陆中...", "登录失败，请重新尝试"}));
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(m->UserInfo(), nullptr);
  EXPECT_EQ(m->currentUser, nullptr);
}

TEST_F(TapUserDataManagerTest, AFailingActionToastsTheFailureButTheLoginStands) {
  StartService();
  TapUserDataManager* m = Make();
  float toastAt = -1;
  LoginAndWait(m, [&toastAt] {
    // The action runs right after the success toast, so this is the moment from which the event's
    // delay is measured.
    toastAt = engine::Time::time();
    throw std::runtime_error("action broke");
  });
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"尝试登陆中...", "登录成功！[小明]", "登录失败，请重新尝试"}));
  ASSERT_NE(m->UserInfo(), nullptr);
  // The event falls on a frame, not exactly on the second, so two and a half frames at 60 per
  // second, about 0.04 s, are allowed.
  EXPECT_NEAR(successAt - toastAt, 1.0f, 2.5f / 60);  // the success event still comes 1 s later
}

TEST_F(TapUserDataManagerTest, CreationSurvivesSceneLoadsAndNeverLogsInByItself) {
  StartService();
  engine::GameObject* go = engine.ActiveScene().CreateGameObject("Platform");
  {
    engine::ActivationBatch batch;
    // The flag is set inside the batch, so it is already in place when the batch closes.
    go->AddComponent<TapUserDataManager>()->loginOnAwake = true;
  }
  EXPECT_TRUE(log.Contains("Dont destroy Platform"));
  // Longer than a login takes in the other tests, so an attempt started by the flag would have
  // left a toast.
  Pump(1.5f);
  EXPECT_TRUE(Toasts().empty());
  engine.LoadScene("Next", [](engine::Scene&) {});
  EXPECT_TRUE(engine::Ref<TapUserDataManager>(go->GetComponent<TapUserDataManager>()));
}

TEST(TapUserDataManagerUnits, ProfilesAndSdkLogLines) {
  // One field is null and the other is absent; both must come out as no value, not as an empty
  // text.
  services::PlatformUser user{"id1", {{"nickname", nullptr}}};
  const auto info = TapUserDataManager::UserInfoFromTapTap(user);
  EXPECT_EQ(info->id, "id1");
  EXPECT_EQ(info->nickName, std::nullopt);
  EXPECT_EQ(info->avatarURL, std::nullopt);
  // A nickname that is present but not text, here a list, throws instead of being dropped.
  EXPECT_THROW(TapUserDataManager::UserInfoFromTapTap({"id1", {{"nickname", {1, 2}}}}), std::runtime_error);

  UserInfo a, b, none1, none2;
  a.id = b.id = "same";
  a.nickName = "x";
  b.nickName = "y";
  // Only the id decides equality: the nicknames x and y differ, yet the two are equal and share a
  // hash. Two users without an id are equal too, with hash 0.
  EXPECT_TRUE(a.Equals(&b));
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  EXPECT_TRUE(none1.Equals(&none2));
  EXPECT_EQ(none1.GetHashCode(), 0u);
  EXPECT_FALSE(a.Equals(nullptr));

  using L = services::SdkLogLevel;
  const std::string text = "{1} %s %n";  // data, never a format
  for (auto [level, prefix] : {std::pair{L::Debug, "[DEBUG] "}, std::pair{L::Warning, "[WARNING] "},
                               std::pair{L::Error, "[ERROR] "}}) {
    const std::string line = TapUserDataManager::SdkLogLine(level, text);
    EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
    // The text has 9 characters, so the last 11 are a space, the text and the line break. What
    // stands between prefix and text is left open.
    EXPECT_EQ(line.substr(line.size() - text.size() - 2), " " + text + "\n");
  }
  // A level outside the three gets the bare text, with no prefix and no line break.
  EXPECT_EQ(TapUserDataManager::SdkLogLine(L::Other, text), text);
}

}  // namespace
