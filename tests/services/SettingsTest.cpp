// Service settings: the private settings file, environment overrides, missing-secret warnings.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "services/Settings.h"
#include "support/TempFolder.h"

namespace {

using services::Settings;

// The lambda captures the map by value, so the lookup stays valid after the caller's temporary is
// gone. A name that is not in the map gives nullopt, which differs from a variable set to an empty
// string.
Settings::Environment Env(std::map<std::string, std::string> vars) {
  return [vars](const char* name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(Settings, MissingFileIsCreatedPrivateWithNoValues) {
  test_support::TempFolder dir;
  // The test does not make "cfg" itself, so LoadFrom has to create the folder as well as the file.
  const Settings s = Settings::LoadFrom(dir / "cfg", Env({}));
  struct stat st {};
  ASSERT_EQ(::stat((dir / "cfg/settings.json").c_str(), &st), 0);
  // st_mode also carries the file type, so the mask keeps just the permission bits: 0600 is read
  // and write for the owner and nothing for others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(s.clientToken, "");
  EXPECT_FALSE(s.UsesServer());
  EXPECT_FALSE(s.UsesRemoteCensor());
  EXPECT_EQ(s.timeoutMs, 10000);
}

TEST(Settings, EnvironmentOverridesTheFileAndAnExistingFileIsMadePrivate) {
  test_support::TempFolder dir;
  dir.Put("settings.json", R"({"clientId":"fromfile","serverUrl":"https://a.example","timeoutMs":500})");
  ::chmod((dir / "settings.json").c_str(), 0644);
  // Of these three variables only the client id is also in the file, so it shows which source
  // wins. The server URL and the 500 ms must come through from the file, and "250" must be parsed
  // from text to a number.
  const Settings s = Settings::LoadFrom(dir.Path(), Env({{"PLOVINAR_CLIENT_ID", "fromenv"},
                                                          {"PLOVINAR_CONNECT_TIMEOUT_MS", "250"},
                                                          {"PLOVINAR_CENSOR_URL", "https://c.example/check"}}));
  EXPECT_EQ(s.clientId, "fromenv");
  EXPECT_EQ(s.serverUrl, "https://a.example");
  EXPECT_EQ(s.timeoutMs, 500);
  EXPECT_EQ(s.connectTimeoutMs, 250);
  EXPECT_EQ(s.censorUrl, "https://c.example/check");
  struct stat st {};
  ASSERT_EQ(::stat((dir / "settings.json").c_str(), &st), 0);
  // The file was set to 0644 before loading, so 0600 here means that LoadFrom tightened an
  // existing file.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Settings, AMissingSecretIsAWarningNamingTheKeyNeverAValue) {
  test_support::TempFolder dir;
  const std::string secret = "Zq8secretvalue0000000000000000000000000";
  const Settings s = Settings::LoadFrom(dir.Path(), Env({{"PLOVINAR_SERVER_URL", "https://a.example"},
                                                          {"PLOVINAR_CLIENT_TOKEN", secret},
                                                          {"PLOVINAR_CENSOR_URL", "https://c.example"},
                                                          {"PLOVINAR_CENSOR_API_KEY", secret + "k"}}));
  // The capture starts after LoadFrom, so the exact list below is about WarnMissingSecrets alone.
  // The server URL without a client id gives the first warning, the censor URL with just its API
  // key the other two.
  engine::LogCapture log;
  s.WarnMissingSecrets();
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
            (std::vector<std::string>{"Setting clientId is missing", "Setting censorSecretKey is missing",
                                      "Setting censorTokenUrl is missing"}));
  // The API key is the same text plus "k", so this one search would find either value.
  EXPECT_FALSE(log.ContainsFragment(secret));
}

TEST(Settings, ABadValueKeepsTheDefault) {
  test_support::TempFolder dir;
  dir.Put("settings.json", R"({"timeoutMs":"soon","clientId":5})");
  // Bad values are reported while loading, so the capture must exist before LoadFrom runs. Text
  // for a number and a number for text make the two warnings.
  engine::LogCapture log;
  const Settings s = Settings::LoadFrom(dir.Path(), Env({}));
  EXPECT_EQ(s.timeoutMs, 10000);
  EXPECT_EQ(s.clientId, "");
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 2u);
}

TEST(Settings, WithoutAnAbsoluteConfigFolderOnlyTheEnvironmentIsRead) {
  // An empty and a relative HOME are both unusable, and so is the relative XDG_CONFIG_HOME.
  // ConfigFolder throws on them, while Load logs the problem and goes on with the environment.
  for (const char* home : {"", "relative/home"}) {
    SCOPED_TRACE(home);
    const auto env = Env({{"HOME", home}, {"XDG_CONFIG_HOME", "cfg"}, {"PLOVINAR_CLIENT_ID", "fromenv"}});
    EXPECT_THROW(Settings::ConfigFolder(env), engine::IOError);
    engine::LogCapture log;
    const Settings s = Settings::Load(env);
    EXPECT_EQ(s.clientId, "fromenv");
    EXPECT_TRUE(log.ContainsFragment("no folder for the settings: set HOME, or XDG_CONFIG_HOME or PLOVINAR_CONFIG_DIR"));
    EXPECT_FALSE(std::filesystem::exists("cfg")) << "a relative folder was made";
  }
  EXPECT_EQ(Settings::ConfigFolder(Env({{"HOME", "/h"}})), "/h/.config/plovinar");
}

}  // namespace
