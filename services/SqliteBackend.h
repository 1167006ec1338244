#pragma once
// SqliteBackend: LeaderboardStore's data in one SQLite file, through one connection whose
// transactions are serialised (BEGIN IMMEDIATE, so a second process on the file waits its turn
// instead of failing mid-transaction).
//
// The schema is versioned by the file's user_version and migrated on open. Version 1: users,
// stats, credentials and sessions; the embedded service's account, which older files kept in a
// table of its own (local_account), becomes the credential of LocalPlatformSdk::kAccountKey.
#include <memory>
#include <mutex>
#include <string>

#include "services/SqlBackend.h"
#include "services/Sqlite.h"

namespace services {

class SqliteBackend : public SqlBackend {
 public:
  // Integrity also reads every page once at open (PRAGMA quick_check), for small files whose
  // damage must be found before the first query rather than at some later one.
  enum class Check { OnUse, Integrity };

  // Opens (making) the file and migrates its schema. Throws StoreDamaged when the file is not a
  // database or fails the check, StoreError when it cannot be opened (the message says why: a
  // missing folder, no permission).
  explicit SqliteBackend(const std::string& path, Check check = Check::OnUse);

  void Transaction(const std::function<void(SqlTransaction&)>& body) override;
  std::string Describe() const override { return _path; }

  static constexpr int kSchemaVersion = 1;

 private:
  std::string _path;
  std::mutex _mutex;
  std::unique_ptr<SqliteDb> _db;
};

}  // namespace services
