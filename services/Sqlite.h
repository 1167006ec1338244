#pragma once
// Sqlite: a small RAII layer over SQLite. Statements take outside values through bound
// parameters only; SQL text is always a constant of the code.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>

#include "services/SqlBackend.h"

namespace services {

// A failed SQLite call, with its primary result code (SQLITE_NOTADB, SQLITE_BUSY, ...).
class SqliteError : public StoreError {
 public:
  SqliteError(int code, const std::string& what) : StoreError(what), _code(code) {}
  int code() const { return _code; }

 private:
  int _code;
};

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, const char* sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters count from 1.
  SqliteStatement& Bind(int index, const std::string& text);
  SqliteStatement& Bind(int index, const std::optional<std::string>& text);
  SqliteStatement& Bind(int index, double value);
  SqliteStatement& Bind(int index, std::int64_t value);
  // True while a row is available; false when done. Throws SqliteError on failure.
  bool Step();
  void Run() { while (Step()) {} }

  int Columns() const;
  bool IsNull(int column) const;
  // The column as the value it holds (integer, real, text or NULL).
  SqlValue Value(int column) const;
  std::string Text(int column) const;
  double Double(int column) const;
  std::int64_t Int(int column) const;

 private:
  sqlite3* _db;
  sqlite3_stmt* _stmt = nullptr;
};

class SqliteDb {
 public:
  // Opens (creating) the database file; ":memory:" for one in memory.
  explicit SqliteDb(const std::string& path);
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  // Runs constant SQL (schema statements).
  void Exec(const char* sql);
  sqlite3* Handle() const { return _db; }

 private:
  sqlite3* _db = nullptr;
};

}  // namespace services
