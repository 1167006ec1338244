/*
 * Records each text, then answers or fails at a chosen time. The immediate validator returns an
 * already completed task; the other two hand over to coroutines that wait one frame per loop turn
 * before finishing.
 */
#include "support/TestValidators.h"

#include "engine/core/Errors.h"

namespace {

// Takes the strings by value so the suspended coroutine owns its copies; changing the validator's
// fields meanwhile leaves a pending answer alone.
engine::Task<std::shared_ptr<TextValidateResult>> AnswerAfter(int frames, std::string errMsg, int errCode) {
  for (int i = 0; i < frames; ++i) co_await engine::Wait::NextFrame();
  co_return std::make_shared<TextValidateResult>(errMsg, errCode);
}

engine::Task<std::shared_ptr<TextValidateResult>> FailAfter(int frames) {
  for (int i = 0; i < frames; ++i) co_await engine::Wait::NextFrame();
  throw engine::IOError(FailingTestValidator::kMessage);
}

}  // namespace

engine::Task<std::shared_ptr<TextValidateResult>> ImmediateTestValidator::ValidateTextInput(std::string content) {
  requests.push_back(content);
  return engine::Task<std::shared_ptr<TextValidateResult>>::FromResult(
      std::make_shared<TextValidateResult>(errMsg, errCode));
}

engine::Task<std::shared_ptr<TextValidateResult>> DelayedTestValidator::ValidateTextInput(std::string content) {
  requests.push_back(content);
  return AnswerAfter(frames, errMsg, errCode);
}

engine::Task<std::shared_ptr<TextValidateResult>> FailingTestValidator::ValidateTextInput(std::string content) {
  requests.push_back(content);
  return FailAfter(frames);
}
