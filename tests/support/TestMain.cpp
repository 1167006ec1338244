// Test entry point: every test program runs with its own temporary persistent data and config
// folders so that tests never touch the player's real data or settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("plovinar-test-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  ::setenv("PLOVINAR_DATA_DIR", dir.c_str(), 1);
  // Nor the player's service settings.
  const fs::path config = dir / "config";
  ::setenv("PLOVINAR_CONFIG_DIR", config.c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  std::error_code ec;
  fs::remove_all(dir, ec);
  return rc;
}
