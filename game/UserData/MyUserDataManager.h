#pragma once
// MyUserDataManager: the platform-neutral login component. UserInfo() is null until a login
// succeeds; the base Login does nothing (no login, and the follow-up action is not run). A
// platform derives from it (TapTap::TapUserDataManager).
#include <functional>
#include <memory>

#include "Common/UserData/UserInfo.h"
#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

namespace UserData {

class MyUserDataManager : public engine::Component {
 public:
  // Raised 1 s after each successful login.
  engine::SceneEvent<> OnSuccessfullyLogin;
  // When set, the base component asks for a login at creation.
  bool loginOnAwake = false;

  const std::shared_ptr<Common::UserData::UserInfo>& UserInfo() const { return _userInfo; }

  // Login(false, no action), for a scene button.
  void LoginDirectly();
  // actionAfterLogin runs only after a successful login; it may be empty.
  virtual void Login(bool loginAnonymously, std::function<void()> actionAfterLogin);

  void Awake() override;

 protected:
  std::shared_ptr<Common::UserData::UserInfo> _userInfo;
};

}  // namespace UserData
