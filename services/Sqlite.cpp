/*
 * Wraps SQLite's connection and prepared statements in objects that release them on destruction
 * and turn failed opens, prepares, steps and Exec calls into SqliteError. A statement is prepared
 * in its constructor, bound, then stepped; its column readers are for the row that the last true
 * Step reached.
 */
#include "services/Sqlite.h"

namespace services {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) : _db(db) {
  // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT, 517, becomes 5, SQLITE_BUSY. Callers
  // can then switch on primary codes alone.
  if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK)
    throw SqliteError(sqlite3_errcode(db) & 0xff, std::string("SQL prepare failed: ") + sqlite3_errmsg(db));
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(_stmt); }

SqliteStatement& SqliteStatement::Bind(int index, const std::string& text) {
  // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's string may go away before
  // Step.
  sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const std::optional<std::string>& text) {
  if (text) return Bind(index, *text);
  sqlite3_bind_null(_stmt, index);
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
  sqlite3_bind_double(_stmt, index, value);
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
  sqlite3_bind_int64(_stmt, index, value);
  return *this;
}

bool SqliteStatement::Step() {
  const int rc = sqlite3_step(_stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  throw SqliteError(rc & 0xff, std::string("SQL step failed: ") + sqlite3_errmsg(_db));
}

int SqliteStatement::Columns() const { return sqlite3_column_count(_stmt); }

SqlValue SqliteStatement::Value(int column) const {
  // The type is asked before any reader runs, since reading a column as another type may convert
  // it. A blob falls to the default and is returned as text.
  switch (sqlite3_column_type(_stmt, column)) {
    case SQLITE_INTEGER: return Int(column);
    case SQLITE_FLOAT: return Double(column);
    case SQLITE_NULL: return std::monostate{};
    default: return Text(column);
  }
}

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(_stmt, column) == SQLITE_NULL; }

std::string SqliteStatement::Text(int column) const {
  // The text is fetched before its length, because the fetch may convert the value and change the
  // byte count. NULL gives a null pointer, hence the empty string.
  const auto* p = sqlite3_column_text(_stmt, column);
  return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(_stmt, column)))
           : std::string();
}

double SqliteStatement::Double(int column) const { return sqlite3_column_double(_stmt, column); }

std::int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(_stmt, column); }

SqliteDb::SqliteDb(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
      SQLITE_OK) {
    // A failed open usually still leaves a handle, which holds the message and must be closed
    // here, as the destructor doesn't run after a throwing constructor. The message is copied
    // before the close frees it.
    const std::string why = _db ? sqlite3_errmsg(_db) : "out of memory";
    const int code = _db ? sqlite3_errcode(_db) & 0xff : SQLITE_NOMEM;
    sqlite3_close(_db);
    throw SqliteError(code, "cannot open database " + path + ": " + why);
  }
  // A locked database is retried for up to about two seconds before SQLITE_BUSY is reported.
  sqlite3_busy_timeout(_db, 2000);
}

// Statements must be destroyed first: sqlite3_close refuses to close a connection that still has
// unfinalised ones.
SqliteDb::~SqliteDb() { sqlite3_close(_db); }

void SqliteDb::Exec(const char* sql) {
  char* err = nullptr;
  if (const int rc = sqlite3_exec(_db, sql, nullptr, nullptr, &err); rc != SQLITE_OK) {
    const std::string why = err ? err : "unknown";
    sqlite3_free(err);
    throw SqliteError(rc & 0xff, "SQL failed: " + why);
  }
}

}  // namespace services
