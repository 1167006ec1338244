#pragma once
// Text validators for tests of the code that awaits a TextValidator. Each records the texts it
// was asked about. Their creation step is the base's, so each claims TextValidator's slot.
//  - ImmediateTestValidator answers inside the call with (errMsg, errCode).
//  - DelayedTestValidator answers `frames` frames later with (errMsg, errCode).
//  - FailingTestValidator faults its task with an engine::IOError (after `frames` frames; 0 faults
//    it inside the call), as a censor that cannot be reached does.
#include <memory>
#include <string>
#include <vector>

#include "Common/Utils/TextValidator.h"

class ImmediateTestValidator : public TextValidator {
 public:
  std::string errMsg = "合规";
  int errCode = 0;
  std::vector<std::string> requests;

  engine::Task<std::shared_ptr<TextValidateResult>> ValidateTextInput(std::string content) override;
};

class DelayedTestValidator : public TextValidator {
 public:
  std::string errMsg = "合规";
  int errCode = 0;
  int frames = 3;
  std::vector<std::string> requests;

  engine::Task<std::shared_ptr<TextValidateResult>> ValidateTextInput(std::string content) override;
};

class FailingTestValidator : public TextValidator {
 public:
  static constexpr const char* kMessage = "text censor unreachable";
  int frames = 0;
  std::vector<std::string> requests;

  engine::Task<std::shared_ptr<TextValidateResult>> ValidateTextInput(std::string content) override;
};
