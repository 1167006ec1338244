/*
 * Builds a Settings value from three layers: the defaults in the struct, then the JSON file, then
 * environment variables, each laid over the one before. The table kFields ties a file key and a
 * variable to a member, and the template, the file reader and the environment pass all walk it.
 * Both outer layers store through Assign, so a number meets the same check wherever it comes from.
 * Load falls back to the environment alone when no folder can be named. File trouble ends in a
 * warning and loading goes on.
 */
#include "services/Settings.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"

namespace services {
namespace {

namespace fs = std::filesystem;

// A variable that is set but empty comes back as an empty string, not as nullopt, so
// PLOVINAR_SERVER_URL= in the environment clears an address given in the file.
std::optional<std::string> ProcessEnv(const char* name) {
  const char* v = std::getenv(name);
  if (!v) return std::nullopt;
  return std::string(v);
}

// A given env replaces the process environment entirely: when it returns nullopt there is no
// second look in the process.
std::optional<std::string> Lookup(const Settings::Environment& env, const char* name) {
  return env ? env(name) : ProcessEnv(name);
}

// Each row sets exactly one of the two member pointers. Assign and Template test text first and
// otherwise use number unchecked, so a row with neither would dereference a null member pointer.
struct Field {
  Settings::Key key;
  std::string Settings::*text = nullptr;
  long Settings::*number = nullptr;
};

// A new text or number setting needs its member and one row here to be in the template, the file
// and the environment. The order of rows is the order of keys in a newly made file. Number rows
// pass nullptr for text.
const Field kFields[] = {
    {{"clientId", "PLOVINAR_CLIENT_ID"}, &Settings::clientId},
    {{"clientToken", "PLOVINAR_CLIENT_TOKEN"}, &Settings::clientToken},
    {{"serverUrl", "PLOVINAR_SERVER_URL"}, &Settings::serverUrl},
    {{"serverDatabase", "PLOVINAR_SERVER_DB"}, &Settings::serverDatabase},
    {{"censorApiKey", "PLOVINAR_CENSOR_API_KEY"}, &Settings::censorApiKey},
    {{"censorSecretKey", "PLOVINAR_CENSOR_SECRET_KEY"}, &Settings::censorSecretKey},
    {{"censorTokenUrl", "PLOVINAR_CENSOR_TOKEN_URL"}, &Settings::censorTokenUrl},
    {{"censorUrl", "PLOVINAR_CENSOR_URL"}, &Settings::censorUrl},
    {{"adMediaId", "PLOVINAR_AD_MEDIA_ID"}, &Settings::adMediaId},
    {{"adMediaKey", "PLOVINAR_AD_MEDIA_KEY"}, &Settings::adMediaKey},
    {{"adPortraitBannerId", "PLOVINAR_AD_PORTRAIT_BANNER_ID"}, &Settings::adPortraitBannerId},
    {{"adLandscapeBannerId", "PLOVINAR_AD_LANDSCAPE_BANNER_ID"}, &Settings::adLandscapeBannerId},
    {{"adPortraitRewardId", "PLOVINAR_AD_PORTRAIT_REWARD_ID"}, &Settings::adPortraitRewardId},
    {{"adLandscapeRewardId", "PLOVINAR_AD_LANDSCAPE_REWARD_ID"}, &Settings::adLandscapeRewardId},
    {{"adPortraitSplashId", "PLOVINAR_AD_PORTRAIT_SPLASH_ID"}, &Settings::adPortraitSplashId},
    {{"adLandscapeSplashId", "PLOVINAR_AD_LANDSCAPE_SPLASH_ID"}, &Settings::adLandscapeSplashId},
    {{"adPortraitInterstitialId", "PLOVINAR_AD_PORTRAIT_INTERSTITIAL_ID"}, &Settings::adPortraitInterstitialId},
    {{"adLandscapeInterstitialId", "PLOVINAR_AD_LANDSCAPE_INTERSTITIAL_ID"}, &Settings::adLandscapeInterstitialId},
    {{"connectTimeoutMs", "PLOVINAR_CONNECT_TIMEOUT_MS"}, nullptr, &Settings::connectTimeoutMs},
    {{"timeoutMs", "PLOVINAR_TIMEOUT_MS"}, nullptr, &Settings::timeoutMs},
};

void Assign(Settings& s, const Field& f, const std::string& value) {
  if (f.text) {
    s.*f.text = value;
    return;
  }
  // The whole string must be a number above zero: "2500" is stored as 2500, while "10s" stops at
  // the s and is refused, as are "0" and "-5". A refused value leaves the member as it was, which
  // in the environment pass may be the file's number.
  char* end = nullptr;
  const long n = std::strtol(value.c_str(), &end, 10);
  if (value.empty() || *end != '\0' || n <= 0) {
    engine::Log::Warning(std::string("Setting ") + f.key.file + " is not a positive number; the default stays");
    return;
  }
  s.*f.number = n;
}

std::string Template() {
  // The ordered variant keeps insertion order; plain nlohmann::json would sort the keys by name.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  const Settings defaults;
  for (const Field& f : kFields) {
    // Text starts empty and numbers start at their defaults, for example connectTimeoutMs at 3000,
    // so loading an untouched new file gives the same values as a default Settings.
    if (f.text) j[f.key.file] = "";
    else j[f.key.file] = defaults.*f.number;
  }
  return j.dump(2) + "\n";
}

void ApplyEnvironment(Settings& s, const Settings::Environment& env) {
  for (const Field& f : kFields)
    if (auto v = Lookup(env, f.key.env)) Assign(s, f, *v);
}

}  // namespace

std::string Settings::ConfigFolder(const Environment& env) { return engine::Application::UserFolder(kConfigFolder, env); }

Settings Settings::Load(const Environment& env) {
  std::string folder;
  try {
    folder = ConfigFolder(env);
  } catch (const engine::IOError& e) {
    engine::Log::Warning(std::string("Settings: ") + e.what() + "; only the environment is read");
    Settings s;
    ApplyEnvironment(s, env);
    return s;
  }
  return LoadFrom(folder, env);
}

Settings Settings::LoadFrom(const std::string& folder, const Environment& env) {
  Settings s;
  const std::string path = folder + "/settings.json";
  std::error_code ec;
  // With the error code this does not throw; if the folder cannot be made, the write below fails
  // and gives the warning.
  fs::create_directories(folder, ec);
  if (!fs::exists(path, ec)) {
    // Made private before anything is written into it; the old mask is back however the write ends.
    struct MaskGuard {
      // The mask belongs to the whole process, so the destructor must restore it even when the
      // write throws.
      mode_t old;
      ~MaskGuard() { ::umask(old); }
    } mask{::umask(077)};
    try {
      engine::File::WriteAllTextAtomic(path, Template());
    } catch (const engine::IOError& e) {
      engine::Log::Warning(std::string("Settings file cannot be created: ") + e.what());
    }
  }
  ::chmod(path.c_str(), 0600);
  // Asked again because creating the file may have failed; then the defaults and the environment
  // are enough.
  if (engine::File::Exists(path)) {
    std::string text;
    try {
      text = engine::File::ReadAllText(path);
    } catch (const engine::IOError& e) {
      engine::Log::Warning(std::string("Settings file cannot be read: ") + e.what());
    }
    // With exceptions off, broken JSON yields a discarded value that is no object. The empty text
    // left by a failed read takes the same path, so both end in the warning below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
      engine::Log::Warning("Settings file " + path + " is not a JSON object; it is ignored");
    } else {
      for (const Field& f : kFields) {
        auto it = j.find(f.key.file);
        // A missing key and an explicit null both keep the default without a warning.
        if (it == j.end() || it->is_null()) continue;
        // A number may also be written as a string: "5000" and 5000 both reach Assign as text. A
        // number given for a text setting, or a fraction such as 1.5, counts as the wrong type.
        if (it->is_string()) Assign(s, f, it->get<std::string>());
        else if (it->is_number_integer() && f.number) Assign(s, f, std::to_string(it->get<long>()));
        else engine::Log::Warning(std::string("Setting ") + f.key.file + " has the wrong type; it is ignored");
      }
    }
  }
  // Must come last, so that a variable wins over the file.
  ApplyEnvironment(s, env);
  return s;
}

void Settings::WarnMissingSecrets() const {
  auto need = [](const std::string& value, const char* key) {
    if (value.empty()) engine::Log::Warning(std::string("Setting ") + key + " is missing");
  };
  if (UsesServer()) {
    need(clientId, "clientId");
    need(clientToken, "clientToken");
  }
  if (UsesRemoteCensor()) {
    need(censorApiKey, "censorApiKey");
    need(censorSecretKey, "censorSecretKey");
    need(censorTokenUrl, "censorTokenUrl");
  }
}

}  // namespace services
