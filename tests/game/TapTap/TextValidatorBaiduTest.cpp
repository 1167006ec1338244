// The text censor behind the validation contract, against a scripted censor service on
// loopback, and the local word-list censor.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TapTap/TextValidatorBaidu.h"
#include "engine/storage/Application.h"
#include "game/TapTap/OnlineTestKit.h"

namespace {

using TapTap::TextValidatorBaidu;

// Drives the validator through a loopback server that plays both the token and the check endpoint,
// and in the last test with no client set, so that the local word list answers. SetUp registers
// handlers that reply from the fixture's script fields and append what they received to its
// recording vectors. Validate starts one request and pumps until its task completes, so requests
// sent through it are recorded in order. The handlers share these fields with the test body and
// take the mutex around each access.
class TextValidatorBaiduTest : public online_test::OnlineTest {
 protected:
  int status = 200;
  std::string answer;
  int delayMs = 0;
  std::vector<std::string> texts;
  std::vector<std::string> tokenForms;
  std::vector<std::string> tokensUsed;

  void SetUp() override {
    server.Post("/oauth/token", [this](const test_support::LoopbackRequest& req, test_support::LoopbackResponse& res) {
      std::lock_guard<std::mutex> lock(mutex);
      tokenForms.push_back(req.Param("grant_type") + "|" + req.Param("client_id") + "|" + req.Param("client_secret"));
      // The "&" in the token makes escaping visible: sent raw in a query it would be read back as
      // "tok". An hour's lifetime outlasts the test, so one fetch is enough for every check.
      res.Set(R"({"access_token":"tok&1","expires_in":3600})", "application/json");
    });
    server.Post(services::CensorClient::kCheckPath, [this](const test_support::LoopbackRequest& req,
                                                            test_support::LoopbackResponse& res) {
      // The delay is copied under the lock and slept outside it. In the time-out row the client
      // gives up at 300 ms while this handler sleeps on to 600 ms; holding the mutex that long
      // would block the test body as it reads its results.
      int wait = 0;
      {
        std::lock_guard<std::mutex> lock(mutex);
        // Exactly one "text" field is required. An unescaped "a&text=b" would arrive as two fields
        // and be recorded as the marker instead of passing by luck.
        texts.push_back(req.params.count("text") == 1 ? req.Param("text") : "<not one field>");
        tokensUsed.push_back(req.Param("access_token"));
        res.status = status;
        res.Set(answer, "application/json");
        wait = delayMs;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    });
    server.Start();
    services::HttpLimits limits;
    // 300 ms lies between the immediate replies and the 600 ms reply of the time-out row.
    limits.timeoutMs = 300;
    validator = engine.ActiveScene().CreateGameObject("Censor")->AddComponent<TextValidatorBaidu>();
    validator->client = std::make_shared<services::HttpCensorClient>(services::HttpCensorClient::Config{
        server.Url("/oauth/token"), server.Url(), "apikey24", "secretkey32", limits});
  }

  engine::Task<std::shared_ptr<TextValidateResult>> Validate(const std::string& text) {
    auto task = validator->ValidateTextInput(text);
    PumpUntil([&task] { return task.IsCompleted(); });
    return task;
  }

  TextValidatorBaidu* validator = nullptr;
};

TEST_F(TextValidatorBaiduTest, AnswersTable) {
  // Only conclusionType 1 gives errCode 0; other numbers give -1. A missing or non-numeric type
  // faults the task, while a missing conclusion only leaves the message empty. In faulted rows
  // errCode and errMsg are placeholders that are not compared.
  struct Case {
    const char* name;
    int status;
    std::string answer;
    int delayMs;
    bool faulted;
    int errCode;
    std::string errMsg;
  } cases[] = {
      {"accepted", 200, R"({"conclusion":"合规","conclusionType":1})", 0, false, 0, "合规"},
      {"rejected", 200, R"({"conclusion":"不合规","conclusionType":2})", 0, false, -1, "不合规"},
      {"type 0", 200, R"({"conclusion":"x","conclusionType":0})", 0, false, -1, "x"},
      {"no conclusion", 200, R"({"conclusionType":1})", 0, false, 0, ""},
      {"no type", 200, R"({"conclusion":"合规"})", 0, true, 0, ""},
      {"type not a number", 200, R"({"conclusion":"合规","conclusionType":"1"})", 0, true, 0, ""},
      {"service error", 200, R"({"error_code":110,"error_msg":"Access token invalid"})", 0, true, 0, ""},
      {"HTTP 500", 500, "oops", 0, true, 0, ""},
      {"slower than the time-out", 200, R"({"conclusionType":1})", 600, true, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::lock_guard<std::mutex> lock(mutex);
      status = c.status;
      answer = c.answer;
      delayMs = c.delayMs;
    }
    auto task = Validate("名字");
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.IsFaulted(), c.faulted);
    if (!c.faulted) {
      EXPECT_EQ(task.Result()->errCode(), c.errCode);
      EXPECT_EQ(task.Result()->errMsg(), c.errMsg);
    } else {
      (void)task.Error();
    }
  }
  std::lock_guard<std::mutex> lock(mutex);
  // Nine checks must leave a single token request, even though one row answers that the access
  // token is invalid: that answer faults its own task and does not lead to a second fetch.
  EXPECT_EQ(tokenForms, (std::vector<std::string>{"client_credentials|apikey24|secretkey32"}));  // token kept
  for (const auto& t : tokensUsed) EXPECT_EQ(t, "tok&1");
}

TEST_F(TextValidatorBaiduTest, TextsArriveAsOneFieldUnchanged) {
  answer = R"({"conclusionType":1})";
  // "%41+%20" would turn into "A" and two spaces if it were decoded once too often. The empty text
  // must reach the service too, so six records are expected.
  const std::string tricky[] = {"a&text=b", "line1\r\nline2", "中文名字", "😀🎉", "", "%41+%20"};
  for (const std::string& text : tricky) Validate(text);
  std::lock_guard<std::mutex> lock(mutex);
  EXPECT_EQ(texts, std::vector<std::string>(std::begin(tricky), std::end(tricky)));
}

TEST_F(TextValidatorBaiduTest, PlainHttpBeyondLoopbackIsRefusedAndADestroyedValidatorDropsItsAnswer) {
  validator->client = std::make_shared<services::HttpCensorClient>(
      services::HttpCensorClient::Config{"http://censor.invalid/oauth", "http://censor.invalid", "k", "s", {}});
  // The refusal is stored in the task, not thrown by the call; it surfaces as HttpError when
  // Result is read.
  auto refused = Validate("x");
  ASSERT_TRUE(refused.IsFaulted());
  EXPECT_THROW(refused.Result(), services::HttpError);

  answer = R"({"conclusionType":1})";
  delayMs = 100;
  validator->client = std::make_shared<services::HttpCensorClient>(services::HttpCensorClient::Config{
      server.Url("/oauth/token"), server.Url(), "k", "s", {}});
  auto dropped = validator->ValidateTextInput("x");
  engine::Destroy(validator->gameObject());
  Pump(0.5f);
  // The 150 ms sleep outlasts the 100 ms reply, and the last Pump gives a late answer frames in
  // which to arrive. The task must still be incomplete, because its validator is gone.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  Pump(0.1f);
  EXPECT_FALSE(dropped.IsCompleted());
}

TEST(LocalCensor, AnswersLikeTheServiceFromTheContentWordList) {
  engine::Engine e;
  auto* v = e.ActiveScene().CreateGameObject("Censor")->AddComponent<TextValidatorBaidu>();  // no censor address set
  struct Case {
    const char* text;
    int errCode;
    const char* errMsg;
  } cases[] = {{"小明", 0, "合规"}, {"你是傻逼吗", -1, "不合规"}, {"FuCk", -1, "不合规"}, {"", 0, "合规"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto task = v->ValidateTextInput(c.text);
    // At most 300 rounds: 5 seconds of game time and at least 600 ms of real time, so an answer
    // may depend on frames or on another thread without hanging the test.
    for (int i = 0; i < 300 && !task.IsCompleted(); ++i) {
      e.Step(1 / 60.f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result()->errCode(), c.errCode);
    EXPECT_EQ(task.Result()->errMsg(), c.errMsg);
  }
}

}  // namespace
