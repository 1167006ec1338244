#pragma once
// Settings: the deployment's service settings, from one file in the config folder with
// environment overrides.
//
// The file is "settings.json" in ConfigFolder(): $PLOVINAR_CONFIG_DIR when set, else
// $XDG_CONFIG_HOME/plovinar, else ~/.config/plovinar, absolute folders only (as for the data
// folder, engine::Application::UserFolder). Load creates it (mode 0600, every value
// empty) when it is missing and tightens an existing one to 0600. Each key may be overridden by
// its environment variable (kKeys). No value is built in: an empty server address means the
// embedded platform service, empty censor keys mean the local censor.
//
// Secrets (the client token, the censor keys, the ad media key) are never logged: a missing one is a warning that
// names its key only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/storage/Application.h"

namespace services {

inline constexpr engine::Application::UserFolderRule kConfigFolder{"PLOVINAR_CONFIG_DIR", "XDG_CONFIG_HOME", ".config",
                                                                   "the settings"};

struct Settings {
  std::string clientId;
  std::string clientToken;      // secret
  std::string serverUrl;        // empty: embedded platform service
  // plovinar-server's database: a SQLite file or a postgresql:// address (which may hold a
  // password, so it is never logged); empty: the file in the data folder.
  std::string serverDatabase;
  std::string censorApiKey;     // empty: local censor
  std::string censorSecretKey;  // secret
  std::string censorTokenUrl;
  std::string censorUrl;
  // The ad account: its media identifier, media key (secret) and the slot of each ad kind in
  // portrait and landscape, as text; empty ones are 0 for the in-process ad provider.
  std::string adMediaId;
  std::string adMediaKey;  // secret
  std::string adPortraitBannerId, adLandscapeBannerId, adPortraitRewardId, adLandscapeRewardId;
  std::string adPortraitSplashId, adLandscapeSplashId, adPortraitInterstitialId, adLandscapeInterstitialId;
  long connectTimeoutMs = 3000;
  long timeoutMs = 10000;

  // A setting's key in the file and its environment variable.
  struct Key {
    const char* file;
    const char* env;
  };

  // Looks variables up; the default reads the process environment.
  using Environment = std::function<std::optional<std::string>(const char* name)>;

  // Throws engine::IOError saying what to set when there is no absolute folder.
  static std::string ConfigFolder(const Environment& env = {});
  // Reads ConfigFolder()/settings.json (made when missing), then the environment overrides.
  // An unreadable file is a warning and counts as empty; without a config folder (a warning)
  // only the environment is read.
  static Settings Load(const Environment& env = {});
  static Settings LoadFrom(const std::string& folder, const Environment& env = {});

  bool UsesServer() const { return !serverUrl.empty(); }
  bool UsesRemoteCensor() const { return !censorUrl.empty(); }

  // Warnings naming each secret that the chosen services need and lack.
  void WarnMissingSecrets() const;
};

}  // namespace services
