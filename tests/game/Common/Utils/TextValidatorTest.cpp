// Text-validation contract: results, request ids, the base validator, and the test validators
// that later tests await.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Utils/TextValidator.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "support/TestValidators.h"

namespace {

using Result = std::shared_ptr<TextValidateResult>;

// Read during static initialisation, before any test can make a request.
const int kNextRequestIdAtStart = TextValidator::NextRequestID;

// A result that nobody filled in must not pass for an acceptance, which the validators below
// report with code 0.
TEST(TextValidateResult, DefaultIsARejectionNamedInvalid) {
  TextValidateResult r;
  EXPECT_EQ(r.errMsg(), "invalid");
  EXPECT_EQ(r.errCode(), -1);
}

// The code is kept exactly as given, without clamping or a change of sign, up to both limits of
// int. The message is non-ASCII text and must come back unchanged.
TEST(TextValidateResult, KeepsMessageAndCodeOfEverySign) {
  for (int code : {0, 1, -1, 87014, INT_MIN, INT_MAX}) {
    TextValidateResult r("不合规", code);
    EXPECT_EQ(r.errMsg(), "不合规");
    EXPECT_EQ(r.errCode(), code);
  }
}

TEST(TextValidator, RequestsCarryConsecutiveIdsFromZero) {
  // The comparison uses the value saved at static initialisation because the counter belongs to
  // the class and lives as long as the process. Tests that ran earlier may already have moved it.
  EXPECT_EQ(kNextRequestIdAtStart, 0);
  engine::Engine e;
  auto* v = e.ActiveScene().CreateGameObject("v")->AddComponent<TextValidator>();
  auto* other = e.ActiveScene().CreateGameObject("w")->AddComponent<ImmediateTestValidator>();
  // The ids are checked relative to this value for the same reason. If it is 7, a gets 7, b gets 8
  // and the counter ends at 9, although two different validators made the requests.
  const int before = TextValidator::NextRequestID;
  auto a = v->GetNewValidateRequest("甲");
  auto b = other->GetNewValidateRequest("乙");  // the counter is shared by every validator
  EXPECT_EQ(a->RequestId(), before);
  EXPECT_EQ(b->RequestId(), before + 1);
  EXPECT_EQ(TextValidator::NextRequestID, before + 2);
  EXPECT_EQ(a->content, "甲");
  // The content can still be changed after the request has been given its id.
  b->content = "丙";
  EXPECT_EQ(b->content, "丙");
}

TEST(TextValidator, BaseThrowsNotImplementedAtTheCall) {
  engine::Engine e;
  // No validator was added to this scene, and Instance() must still return one.
  TextValidator* v = TextValidator::Instance();
  ASSERT_NE(v, nullptr);
  // The exception comes out of the call itself, before there is a task to await, so a caller sees
  // it even without co_await.
  EXPECT_THROW(v->ValidateTextInput("名字"), engine::NotImplementedError);
}

// Runs a validation as a routine and keeps its outcome as text, together with the frame in which
// it went on. The call to ValidateTextInput stands outside the try block, so the "error:" text
// shows that the failure arrived through the awaited task and not from the call.
class Awaiter : public engine::Component {
 public:
  std::string outcome;
  int frame = -1;
  engine::Routine Await(TextValidator* v, std::string text) {
    engine::Task<Result> task = v->ValidateTextInput(text);
    try {
      Result r = co_await task;
      outcome = std::to_string(r->errCode()) + " " + r->errMsg();
    } catch (const engine::IOError& e) {
      outcome = std::string("error: ") + e.what();
    }
    frame = engine::Time::frameCount();
  }
};

TEST(TestValidators, AnswerWhenTheySayAndAreFoundThroughTheSlot) {
  struct Case {
    const char* name;
    std::function<TextValidator*(engine::GameObject*)> make;
    int frames;  // frames after the call at which the awaiting routine goes on
    std::string outcome;
  };
  const std::vector<Case> cases = {
      {"immediate", [](engine::GameObject* go) { return go->AddComponent<ImmediateTestValidator>(); }, 0, "0 合规"},
      {"delayed",
       [](engine::GameObject* go) {
         auto* v = go->AddComponent<DelayedTestValidator>();
         v->frames = 3;
         v->errCode = 2;
         v->errMsg = "不合规";
         return v;
       },
       3, "2 不合规"},
      {"failing at once", [](engine::GameObject* go) { return go->AddComponent<FailingTestValidator>(); }, 0,
       "error: text censor unreachable"},
      {"failing later",
       [](engine::GameObject* go) {
         auto* v = go->AddComponent<FailingTestValidator>();
         v->frames = 2;
         return v;
       },
       2, "error: text censor unreachable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own engine, so Instance() can only find the validator made for this case.
    engine::Engine e;
    TextValidator* v = c.make(e.ActiveScene().CreateGameObject("censor"));
    ASSERT_EQ(TextValidator::Instance(), v);
    auto* awaiter = e.ActiveScene().CreateGameObject("dialog")->AddComponent<Awaiter>();
    e.RunFrames(1);
    const int calledAt = engine::Time::frameCount();
    awaiter->StartRoutine(awaiter->Await(v, "名字"));
    if (c.frames == 0) {
      // Done inside the call: the awaiting routine does not suspend.
      EXPECT_EQ(awaiter->outcome, c.outcome);
      EXPECT_EQ(awaiter->frame, calledAt);
    } else {
      // The outcome is checked just before the earliest possible frame and again after the latest.
      // For 3 frames, 2 are run and the outcome must still be empty. Then 2 more are run, which
      // covers a resume in frame 3 or 4, and the last check rules out anything earlier than frame
      // 3.
      e.RunFrames(c.frames - 1);
      EXPECT_EQ(awaiter->outcome, "");
      e.RunFrames(2);  // the routine resumes in the frame the task ends or the next one
      EXPECT_EQ(awaiter->outcome, c.outcome);
      EXPECT_GE(awaiter->frame, calledAt + c.frames);
    }
  }
}

}  // namespace
