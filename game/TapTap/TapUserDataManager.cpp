#include "TapTap/TapUserDataManager.h"

#include "Common/Utils/ScreenLogger.h"
#include "TapTap/LocalTimeText.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Wait.h"
#include "services/PlatformClient.h"
#include "services/Settings.h"

namespace TapTap {
namespace {

std::optional<std::string> TextField(const services::PlatformUser& user, const char* key) {
  auto it = user.fields.find(key);
  if (it == user.fields.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw engine::ServiceError(std::string("the user's field \"") + key + "\" is not text");
  return it->get<std::string>();
}

}  // namespace

std::string TapUserDataManager::SdkLogLine(services::SdkLogLevel level, const std::string& text) {
  const char* prefix = nullptr;
  switch (level) {
    case services::SdkLogLevel::Debug: prefix = "[DEBUG] "; break;
    case services::SdkLogLevel::Warning: prefix = "[WARNING] "; break;
    case services::SdkLogLevel::Error: prefix = "[ERROR] "; break;
    // Returns without prefix, time or line break. A new level needs its own case, because prefix
    // would otherwise still be null when it is joined below.
    case services::SdkLogLevel::Other: return text;
  }
  return prefix + LocalTimeText("%Y/%m/%d %H:%M:%S") + " " + text + "\n";
}

// Leaves the type unset; LoginRoutine fills it in before PostLogin runs.
std::shared_ptr<Common::UserData::UserInfo> TapUserDataManager::UserInfoFromTapTap(const services::PlatformUser& user) {
  auto info = std::make_shared<Common::UserData::UserInfo>();
  info->id = user.objectId;
  info->nickName = TextField(user, "nickname");
  info->avatarURL = TextField(user, "avatar");
  return info;
}

void TapUserDataManager::Awake() {
  Init();
  engine::DontDestroyOnLoad(gameObject());
  engine::Log::Info("Dont destroy " + gameObject()->name());
}

void TapUserDataManager::Init() {
  // The sink is shared by the process, so a second Init must not replace it. The lambda captures
  // nothing and so does not depend on this component's life. It is installed before Initialize so
  // that messages from the start-up can reach the log.
  if (!services::SdkLog::HasSink())
    services::SdkLog::SetSink([](services::SdkLogLevel level, const std::string& text) {
      engine::Log::Info(SdkLogLine(level, text));
    });
  const services::Settings settings = services::Settings::Load();
  yourClientID = settings.clientId;
  yourClientToken = settings.clientToken;
  httpsYourServerURL = settings.serverUrl;
  services::PlatformClient::Initialize(settings);
}

void TapUserDataManager::Login(bool, std::function<void()> actionAfterLogin) {
  StartRoutine(LoginRoutine(std::move(actionAfterLogin)));
}

void TapUserDataManager::PostLogin() {
  const std::string nick = _userInfo && _userInfo->nickName ? *_userInfo->nickName : std::string();
  ScreenLogger::Instance()->LogText("登录成功！[" + nick + "]");
  // The delay runs in its own routine, so LoginRoutine goes on to the follow-up action at once
  // instead of waiting for the event.
  StartRoutine(SuccessRoutine());
}

engine::Routine TapUserDataManager::SuccessRoutine() {
  co_await engine::Wait::Seconds(1.0f);
  OnSuccessfullyLogin.Invoke();
}

engine::Routine TapUserDataManager::LoginRoutine(std::function<void()> actionAfterLogin) {
  ScreenLogger::Instance()->LogText("尝试登陆中...");
  co_await engine::Wait::Seconds(1.0f);
  // Carries the exception out of the catch block, so the failure is handled in ordinary routine
  // code; C++ allows no co_await inside a handler.
  std::exception_ptr failure;
  try {
    engine::Task<services::PlatformUser> login = services::PlatformClient::Call<services::PlatformUser>(
        engine::LifetimeToken(this), [](services::PlatformSdk& sdk) { return sdk.Login(); });
    services::PlatformUser user = co_await login;
    currentUser = std::make_shared<services::PlatformUser>(std::move(user));
    _userInfo = UserInfoFromTapTap(*currentUser);
    _userInfo->type = Common::UserData::UserType::Account;
    PostLogin();
    if (actionAfterLogin) actionAfterLogin();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // Rethrown only to sort by type: a PlatformError is logged with its code and message, while
    // other exceptions lead to the toast alone.
    try {
      std::rethrow_exception(failure);
    } catch (const services::PlatformError& e) {
      // Code and message go in as data, never as a format.
      engine::Log::Error(std::to_string(e.code()) + " : " + e.message());
    } catch (...) {
    }
    ScreenLogger::Instance()->LogText("登录失败，请重新尝试");
  }
}

}  // namespace TapTap
