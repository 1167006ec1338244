/*
 * Checks how the save folder and the content folder are chosen from an explicit setting,
 * environment variables and defaults, and that the save folder is created on disk. Environment
 * variables belong to the whole process, so tests that change them go through a scope object that
 * restores them on exit. The chosen paths are static state as well, and setting an empty path
 * returns to the default choice. The rule that only absolute folders count is tested through a
 * lookup function passed in, without touching the real environment.
 */
#include "engine/storage/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/core/Errors.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using test_support::TempFolder;

// Sets or unsets environment variables for one scope and puts the old values back.
class EnvScope {
 public:
  // Undoing in reverse matters when one variable is set twice in a scope. Its saved values are
  // then the original followed by the first new value, and going backwards applies the original
  // last.
  ~EnvScope() {
    for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) Apply(it->first, it->second);
  }
  void Set(const char* name, std::optional<std::string> value) {
    const char* old = std::getenv(name);
    // The old value is copied before Apply, since setenv may invalidate the pointer from getenv.
    // nullopt records that the variable was unset, which differs from being empty.
    _saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    Apply(name, value);
  }

 private:
  static void Apply(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

TEST(Application, PersistentDataPathFollowsTheEnvironmentAndIsCreated) {
  TempFolder root;
  struct Case {
    std::optional<std::string> dataDir, xdg, home;
    std::string expected;
  };
  // PLOVINAR_DATA_DIR is used as it stands, while the other two get a subfolder appended. An empty
  // variable counts as unset, and a trailing slash does not end up doubled.
  const Case cases[] = {
      {root / "data", root / "xdg", root / "home", root / "data"},
      {std::nullopt, root / "xdg/", root / "home", root / "xdg/plovinar"},
      {"", root / "xdg", root / "home", root / "xdg/plovinar"},
      {std::nullopt, std::nullopt, root / "home", root / "home/.local/share/plovinar"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that each case's variables are restored before the next case
    // starts.
    EnvScope env;
    env.Set("PLOVINAR_DATA_DIR", c.dataDir);
    env.Set("XDG_DATA_HOME", c.xdg);
    env.Set("HOME", c.home);
    Application::SetPersistentDataPath("");  // back to the default, resolved again
    EXPECT_EQ(Application::PersistentDataPath(), c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.expected;
    // Kept once resolved.
    env.Set("PLOVINAR_DATA_DIR", root / "later");
    // The path is resolved once and then kept, so the later change to the variable has no effect
    // until the path is reset.
    EXPECT_EQ(Application::PersistentDataPath(), c.expected);
  }

  Application::SetPersistentDataPath(root / "flag/dir/");
  EXPECT_EQ(Application::PersistentDataPath(), root / "flag/dir");
  EXPECT_TRUE(std::filesystem::is_directory(root / "flag/dir"));
  Application::SetPersistentDataPath("");
}

// Only absolute folders count, so that saves never land under the working folder or the root
// of the file system; without one the error says what to set.
TEST(Application, UserFolderUsesOnlyAbsoluteFolders) {
  struct Case {
    std::map<std::string, std::string> env;
    std::string folder;  // empty: no folder, error below
    std::string error;
  };
  const std::string none = "no folder for the saves: set HOME, or XDG_DATA_HOME or PLOVINAR_DATA_DIR to an absolute folder";
  // A relative XDG_DATA_HOME is passed over in favour of HOME, but a relative PLOVINAR_DATA_DIR is
  // an error even when HOME would do. Trailing slashes are dropped, so "/d//" gives "/d".
  const Case cases[] = {
      {{{"HOME", "/home/a"}}, "/home/a/.local/share/plovinar", ""},
      {{{"HOME", "/home/a/"}, {"XDG_DATA_HOME", ""}}, "/home/a/.local/share/plovinar", ""},
      {{{"HOME", "/"}}, "/.local/share/plovinar", ""},
      {{{"HOME", "/home/a"}, {"XDG_DATA_HOME", "/x/share/"}}, "/x/share/plovinar", ""},
      {{{"HOME", "/home/a"}, {"XDG_DATA_HOME", "x/share"}}, "/home/a/.local/share/plovinar", ""},
      {{{"HOME", "/home/a"}, {"PLOVINAR_DATA_DIR", "/d//"}}, "/d", ""},
      {{}, "", none},
      {{{"HOME", ""}}, "", none},
      {{{"HOME", "home/a"}}, "", none},
      {{{"HOME", ""}, {"XDG_DATA_HOME", "share"}}, "", none},
      {{{"HOME", "/home/a"}, {"PLOVINAR_DATA_DIR", "saves"}}, "", "PLOVINAR_DATA_DIR must be an absolute folder, not 'saves'"},
  };
  for (const Case& c : cases) {
    const auto env = [&c](const char* name) -> std::optional<std::string> {
      const auto it = c.env.find(name);
      return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    // Both start empty and both are compared, so a case that expects a folder also proves there
    // was no error, and the reverse.
    std::string folder, error;
    try {
      folder = Application::UserFolder(Application::kDataFolder, env);
    } catch (const IOError& e) {
      error = e.what();
    }
    EXPECT_EQ(folder, c.folder) << testing::PrintToString(c.env);
    EXPECT_EQ(error, c.error) << testing::PrintToString(c.env);
  }
}

TEST(Application, ContentPathPrefersTheOverrideThenTheEnvironment) {
  TempFolder root;
  EnvScope env;
  // With the variable unset, the path falls back to the macro of the same name, fixed at build
  // time.
  env.Set("PLOVINAR_CONTENT_DIR", std::nullopt);
  EXPECT_EQ(Application::ContentPath(), std::string(PLOVINAR_CONTENT_DIR));
  env.Set("PLOVINAR_CONTENT_DIR", root / "env");
  // Unlike the save folder, this path is not kept: a change to the variable shows at the next
  // read, without a reset.
  EXPECT_EQ(Application::ContentPath(), root / "env");
  Application::SetContentPath(root / "set");
  EXPECT_EQ(Application::ContentPath(), root / "set");
  Application::SetContentPath("");
  EXPECT_EQ(Application::ContentPath(), root / "env");
}

}  // namespace
}  // namespace engine
