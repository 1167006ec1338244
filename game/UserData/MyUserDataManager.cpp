/*
 * Routes the button and start-up logins through the virtual Login, which derived classes override.
 */
#include "UserData/MyUserDataManager.h"

namespace UserData {

void MyUserDataManager::LoginDirectly() { Login(false, nullptr); }

void MyUserDataManager::Login(bool, std::function<void()>) {}

void MyUserDataManager::Awake() {
  if (loginOnAwake) Login(false, nullptr);
}

}  // namespace UserData
