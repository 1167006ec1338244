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
}  // namespace

std::shared_ptr<PlatformSdk> PlatformClient::Sdk() {
  if (!Slot()) Initialize(Settings::Load());
  return Slot();
}

void PlatformClient::Initialize(const Settings& settings) {
  std::shared_ptr<PlatformSdk>& sdk = Slot();
  if (sdk) return;
  settings.WarnMissingSecrets();
  const std::string data = engine::Application::PersistentDataPath();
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

void PlatformClient::SetSdk(std::shared_ptr<PlatformSdk> sdk) { Slot() = std::move(sdk); }

}  // namespace services
