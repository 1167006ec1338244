/*
 * Runs store transactions on one SQLite connection, one at a time under a mutex. The constructor
 * opens the file, checks it if asked and migrates the schema through the same Transaction that
 * later callers use. SQLite errors leave here as StoreError kinds with the path in front, so
 * callers needn't know SQLite's codes.
 */
#include "services/SqliteBackend.h"

#include <filesystem>

#include "services/LocalPlatformSdk.h"

namespace services {
namespace {

// The errors of a SQLite call as the store reports them: a file that is no sound database is
// damaged, a file locked by another process past the busy wait is unavailable for now.
[[noreturn]] void Rethrow(const SqliteError& e, const std::string& path) {
  switch (e.code()) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: throw StoreDamaged(path + ": " + e.what());
    case SQLITE_BUSY:
    case SQLITE_LOCKED: throw StoreUnavailable(path + ": " + e.what());
    default: throw StoreError(path + ": " + e.what());
  }
}

class SqliteTransaction : public SqlTransaction {
 public:
  explicit SqliteTransaction(sqlite3* db) : _db(db) {}

  std::vector<SqlRow> Query(const char* sql, std::initializer_list<SqlValue> params) override {
    // The statement lives for this call only, so it is finalised before the transaction commits or
    // rolls back.
    SqliteStatement st(_db, sql);
    int index = 1;
    for (const SqlValue& p : params) {
      // The variant is unpacked by hand to reach the matching Bind overload; what is left over is
      // NULL, bound through an empty optional.
      if (const auto* text = std::get_if<std::string>(&p)) st.Bind(index, *text);
      else if (const auto* real = std::get_if<double>(&p)) st.Bind(index, *real);
      else if (const auto* whole = std::get_if<std::int64_t>(&p)) st.Bind(index, *whole);
      else st.Bind(index, std::optional<std::string>());
      ++index;
    }
    std::vector<SqlRow> rows;
    while (st.Step()) {
      SqlRow row;
      for (int c = 0; c < st.Columns(); ++c) row.push_back(st.Value(c));
      rows.push_back(std::move(row));
    }
    return rows;
  }

 private:
  sqlite3* _db;
};

void Migrate(SqlTransaction& t) {
  // SQLite keeps this number in the database header, and it is 0 in a new database, so all the
  // steps below run there.
  const std::int64_t version = SqlInt(t.Query("PRAGMA user_version").at(0).at(0));
  RefuseNewerSchema(version, SqliteBackend::kSchemaVersion);
  if (version < 1) {
    for (const char* sql : {
             "CREATE TABLE IF NOT EXISTS users (object_id TEXT PRIMARY KEY, profile TEXT NOT NULL)",
             "CREATE TABLE IF NOT EXISTS stats (object_id TEXT NOT NULL, name TEXT NOT NULL, value REAL NOT NULL,"
             " PRIMARY KEY (object_id, name))",
             "CREATE TABLE IF NOT EXISTS credentials (key_hash TEXT PRIMARY KEY, object_id TEXT NOT NULL)",
             "CREATE TABLE IF NOT EXISTS sessions (token_hash TEXT PRIMARY KEY, object_id TEXT NOT NULL)",
         })
      t.Query(sql);
    // Moves the ids of a local_account table into credentials under kAccountKey. A credential
    // already stored under that key wins, and the table is dropped once its content has been taken
    // over.
    if (!t.Query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'local_account'").empty()) {
      // (WHERE true: SQLite reads ON CONFLICT after a bare FROM as a join.)
      t.Query("INSERT INTO credentials (key_hash, object_id) SELECT ?1, object_id FROM local_account WHERE true"
              " ON CONFLICT (key_hash) DO NOTHING",
              {std::string(LocalPlatformSdk::kAccountKey)});
      t.Query("DROP TABLE local_account");
    }
    // Part of the same transaction as the tables: if a step fails, the rollback leaves the version
    // unchanged and the next open starts over.
    t.Query("PRAGMA user_version = 1");
  }
}

}  // namespace

SqliteBackend::SqliteBackend(const std::string& path, Check check) : _path(path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ec;
  // SQLite creates a missing file but not its folder. A bare name such as scores.db has an empty
  // parent and passes.
  if (path != ":memory:" && !folder.empty() && !std::filesystem::is_directory(folder, ec))
    throw StoreError(path + ": the folder '" + folder.string() + "' does not exist");
  try {
    _db = std::make_unique<SqliteDb>(path);
    if (check == Check::Integrity) {
      // A sound database answers with the single row "ok"; other text describes a problem. The
      // error thrown here is caught below and becomes StoreDamaged.
      SqliteStatement st(_db->Handle(), "PRAGMA quick_check");
      if (!st.Step() || st.Text(0) != "ok")
        throw SqliteError(SQLITE_CORRUPT, "the integrity check failed: " + st.Text(0));
    }
  } catch (const SqliteError& e) {
    Rethrow(e, path);
  }
  // Needs _db to be open, and stands outside the try because Transaction translates its own
  // errors.
  Transaction(Migrate);
}

void SqliteBackend::Transaction(const std::function<void(SqlTransaction&)>& body) {
  // The mutex is not recursive, so body must not call Transaction on this backend again.
  std::lock_guard<std::mutex> lock(_mutex);
  try {
    // IMMEDIATE takes the write lock at once, so waiting for another writer happens before body
    // has read anything. A failure here has opened no transaction, so it needs no rollback.
    _db->Exec("BEGIN IMMEDIATE");
  } catch (const SqliteError& e) {
    Rethrow(e, _path);
  }
  try {
    SqliteTransaction t(_db->Handle());
    body(t);
    _db->Exec("COMMIT");
  } catch (...) {
    // A failed COMMIT may have ended the transaction already; the rollback's own error is moot.
    sqlite3_exec(_db->Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    // Throws the caught exception again to sort it by type: a SqliteError is translated, and
    // anything else from body goes on to the caller unchanged.
    try {
      throw;
    } catch (const SqliteError& e) {
      Rethrow(e, _path);
    }
  }
}

}  // namespace services
