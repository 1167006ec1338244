#include "services/LocalPlatformSdk.h"

#include <filesystem>
#include <random>

#include "engine/core/Log.h"
#include "services/SdkLog.h"
#include "services/SqliteBackend.h"

namespace services {
namespace {

// The database at path, made afresh when the file there is damaged (the damaged one kept as
// "<path>.bad"). Its journal files belong to the damaged file and go with it.
std::unique_ptr<SqlBackend> OpenOrRenew(const std::string& path) {
  try {
    return std::make_unique<SqliteBackend>(path, SqliteBackend::Check::Integrity);
  } catch (const StoreDamaged& e) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::rename(path, path + ".bad", ec);
    const std::string kept = ec ? " (no copy kept: " + ec.message() + ")" : " (kept as '" + path + ".bad')";
    for (const char* suffix : {"-journal", "-wal", "-shm"}) fs::remove(path + suffix, ec);
    engine::Log::Warning("LocalPlatformSdk: '" + path + "' is damaged, starting a new leaderboard" + kept + ": " +
                         e.what());
    return std::make_unique<SqliteBackend>(path, SqliteBackend::Check::Integrity);
  }
}

}  // namespace

std::string NewObjectId() {
  static std::mutex m;
  static std::random_device device;
  // Callers share one device, and the standard library does not promise that concurrent calls on
  // it are free of races.
  std::lock_guard<std::mutex> lock(m);
  static const char* digits = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 24; ++i) id += digits[device() % 16];
  return id;
}

LocalPlatformSdk::LocalPlatformSdk(const std::string& databasePath) : _store(OpenOrRenew(databasePath)) {}

PlatformUser LocalPlatformSdk::Login() {
  const std::string fresh = NewObjectId();
  const PlatformUser user = _store.Login(kAccountKey, PlatformUser{fresh, {{"nickname", kLocalNickname}}});
  if (user.objectId == fresh) SdkLog::Write(SdkLogLevel::Debug, "local account created");
  std::lock_guard<std::mutex> lock(_mutex);
  _current = user.objectId;
  return user;
}

std::string LocalPlatformSdk::CurrentId() {
  std::lock_guard<std::mutex> lock(_mutex);
  if (!_current) throw PlatformError(401, "not logged in");
  return *_current;
}

void LocalPlatformSdk::UpdateStatistics(const std::map<std::string, double>& values, bool overwrite) {
  _store.Update(CurrentId(), values, overwrite);
}

std::vector<LeaderboardRow> LocalPlatformSdk::GetResults(const std::string& statistic, int limit, bool around,
                                                         const std::vector<std::string>& keys) {
  std::optional<std::string> me;
  if (around) me = CurrentId();
  return _store.Results(statistic, limit, me, keys);
}

}  // namespace services
