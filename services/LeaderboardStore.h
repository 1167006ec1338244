#pragma once
// LeaderboardStore: accounts, sessions, users and their statistic values, with ranked queries.
// Shared by the embedded platform service (SQLite) and plovinar-server (SQLite or PostgreSQL);
// every rule lives here once, over either back end (SqlBackend).
//
// Rules:
//  - ranks come from the database: rows ordered by value (largest first), ties by object id,
//    the first row at rank 0; a query returns at most PlatformSdk::kMaxResults rows;
//  - account keys and session tokens reach the store only as digests (the caller hashes them);
//  - a login's lookup and inserts run in one transaction, so racing first logins of one key get
//    one account and leave no user without its credential;
//  - every statement is constant SQL with bound parameters.
// Thread-safe. Operations throw StoreError (StoreUnavailable while the database is unreachable).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/PlatformSdk.h"
#include "services/SqlBackend.h"

namespace services {

class LeaderboardStore {
 public:
  explicit LeaderboardStore(std::unique_ptr<SqlBackend> backend);

  // A postgresql:// or postgres:// address opens a PostgreSQL database, anything else a SQLite
  // file (made when missing). The schema is made or migrated on open. Throws StoreError (and
  // StoreDamaged for a file that is not a sound database).
  static std::unique_ptr<LeaderboardStore> Open(const std::string& location);
  static bool IsPostgresAddress(const std::string& location);

  // Adds the user or replaces its profile.
  void PutUser(const PlatformUser& user);
  std::optional<PlatformUser> FindUser(const std::string& objectId);
  // With overwrite off a stored value is only raised, never lowered.
  void Update(const std::string& objectId, const std::map<std::string, double>& values, bool overwrite);
  // At most min(limit, kMaxResults) rows from the top, or around aroundUser (the user's row in the
  // middle where the board allows; none when the user has no value). Users carry only the
  // profile keys asked for.
  std::vector<LeaderboardRow> Results(const std::string& statistic, int limit,
                                      const std::optional<std::string>& aroundUser,
                                      const std::vector<std::string>& keys);

  // The user of the account whose key has this digest; at the key's first login that is
  // newUser. With a session digest the login also opens that session for the user. The lookup
  // and every insert run in one transaction.
  PlatformUser Login(const std::string& keyDigest, const PlatformUser& newUser,
                     const std::optional<std::string>& sessionDigest = std::nullopt);
  // The user whose session has this token digest.
  std::optional<std::string> SessionUser(const std::string& tokenDigest);

  // Where the data is, for logs (a file path, or the PostgreSQL database without password).
  std::string Describe() const { return _db->Describe(); }

 private:
  std::unique_ptr<SqlBackend> _db;
};

}  // namespace services
