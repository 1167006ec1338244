#include "services/PlatformClient.h"

#include "engine/storage/Application.h"
#include "services/HttpPlatformSdk.h"
#include "services/LocalPlatformSdk.h"
#include "services/Settings.h"

namespace services {
namespace {
std::shared_ptr<PlatformSdk>& Slot() {
  static std::shared_ptr<PlatformSdk> sdk;
  return sdk;
}
// The data folder the service was made for from the settings; empty for one set by hand.
std::string& MadeFor() {
  static std::string folder;
  return folder;
}
}  // namespace

std::shared_ptr<PlatformSdk> PlatformClient::Sdk() {
  if (!Slot()) Initialize(Settings::Load());
  return Slot();
}

void PlatformClient::Initialize(const Settings& settings) {
  std::shared_ptr<PlatformSdk>& sdk = Slot();
  const std::string data = engine::Application::PersistentDataPath();
  // A service made for another data folder (the folder was changed since) is made anew.
  if (sdk && (MadeFor().empty() || MadeFor() == data)) return;
  settings.WarnMissingSecrets();
  MadeFor() = data;
  if (settings.UsesServer()) {
    HttpPlatformSdk::Config config{settings.serverUrl, settings.clientId, settings.clientToken, data + "/account.json",
                                   HttpLimits{}};
    config.limits.connectTimeoutMs = settings.connectTimeoutMs;
    config.limits.timeoutMs = settings.timeoutMs;
    sdk = std::make_shared<HttpPlatformSdk>(config);
  } else {
    sdk = std::make_shared<LocalPlatformSdk>(data + "/platform.db");
  }
}

void PlatformClient::SetSdk(std::shared_ptr<PlatformSdk> sdk) {
  Slot() = std::move(sdk);
  MadeFor().clear();
}

}  // namespace services
