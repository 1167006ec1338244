#include "TapTap/TextValidatorBaidu.h"

#include "engine/core/Errors.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/storage/Application.h"
#include "services/OnlineAnswers.h"
#include "services/Settings.h"

namespace TapTap {

void TextValidatorBaidu::Awake() {
  // A client that is already set is kept, and the settings are then not read.
  if (client) return;
  const services::Settings settings = services::Settings::Load();
  settings.WarnMissingSecrets();
  API_KEY = settings.censorApiKey;
  SECRET_KEY = settings.censorSecretKey;
  client = services::CensorClient::FromSettings(settings, engine::Application::ContentPath() + "/Censor/BannedWords.txt");
}

std::shared_ptr<TextValidateResult> TextValidatorBaidu::ReadAnswer(const nlohmann::json& answer) {
  const services::CensorVerdict verdict = services::ReadCensorVerdict(answer);
  return std::make_shared<TextValidateResult>(verdict.conclusion.value_or(""), verdict.conclusionType == 1 ? 0 : -1);
}

engine::Task<std::shared_ptr<TextValidateResult>> TextValidatorBaidu::ValidateTextInput(std::string content) {
  std::shared_ptr<services::CensorClient> censor = client;
  return engine::MainThreadDispatcher::Get().Run<std::shared_ptr<TextValidateResult>>(
      engine::LifetimeToken(this), [censor, content] {
        if (!censor) throw engine::MissingReferenceError("no censor client");
        return ReadAnswer(censor->Check(content, nlohmann::json::object()));
      });
}

}  // namespace TapTap
