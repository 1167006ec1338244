#pragma once
// TapUserDataManager: the login component on the platform service (services::PlatformClient).
//
// At creation it installs the SDK log sink (once per process), initialises the service from the
// deployment's settings, survives scene loads and logs "Dont destroy <name>". Login (the
// anonymous flag is ignored) runs a routine: toast "尝试登陆中...", 1 s of game time, the account
// login, then currentUser and UserInfo() are set, the success toast shows, the follow-up action
// runs, and OnSuccessfullyLogin is raised 1 s after the toast. Any failure from the login on
// (the service refuses, a profile field is not text, the action throws) ends in one handler: a
// service error logs "<code> : <message>", and every failure toasts "登录失败，请重新尝试".
//
// The service's answers reach this component only while it lives (lifetime-token dispatch).
#include <memory>
#include <string>

#include "UserData/MyUserDataManager.h"
#include "engine/core/Routine.h"
#include "services/PlatformSdk.h"
#include "services/SdkLog.h"

namespace TapTap {

class TapUserDataManager : public UserData::MyUserDataManager {
 public:
  // From the deployment's settings (no value built in); the token is never logged or shown.
  std::string yourClientID;
  std::string yourClientToken;
  std::string httpsYourServerURL;
  // The logged-in platform user; null until a login succeeds.
  std::shared_ptr<services::PlatformUser> currentUser;

  void Awake() override;
  void Init();
  void Login(bool loginAnonymously, std::function<void()> actionAfterLogin) override;
  void PostLogin();

  // Throws engine::ServiceError when "nickname" or "avatar" holds something other than text.
  static std::shared_ptr<Common::UserData::UserInfo> UserInfoFromTapTap(const services::PlatformUser& user);

  // The SDK log line for a message: "[DEBUG] <local time> <text>\n" and the like; other
  // levels give the text alone. The text is data, never a format.
  static std::string SdkLogLine(services::SdkLogLevel level, const std::string& text);

 private:
  engine::Routine LoginRoutine(std::function<void()> actionAfterLogin);
  engine::Routine SuccessRoutine();
};

}  // namespace TapTap
