#pragma once
// TextValidatorBaidu: the working text validator. It asks the text-censor service
// (services::CensorClient, the remote one when the settings name it, else the local word-list
// censor) to judge the text against the account's rule set: conclusion type 1 accepts
// (errCode 0), every other type rejects (errCode -1), the conclusion text travels as errMsg. A
// failure (network, time-out, service refusal, an answer without an integer "conclusionType")
// faults the task. The check runs on a worker; the task completes on the main thread while the
// validator lives.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Common/Utils/TextValidator.h"
#include "services/CensorClient.h"

namespace TapTap {

class TextValidatorBaidu : public TextValidator {
 public:
  // From the deployment's settings; no value built in, never logged or shown.
  std::string API_KEY;
  std::string SECRET_KEY;
  // Made at creation; a scene or test may set its own before that.
  std::shared_ptr<services::CensorClient> client;

  // Makes the client; does not claim the validator's singleton slot.
  void Awake() override;
  engine::Task<std::shared_ptr<TextValidateResult>> ValidateTextInput(std::string content) override;

  // The verdict read from the service's answer (services::ReadCensorVerdict); throws when
  // "conclusionType" is missing or not a 32-bit integer, or "conclusion" is an array or object.
  static std::shared_ptr<TextValidateResult> ReadAnswer(const nlohmann::json& answer);
};

}  // namespace TapTap
