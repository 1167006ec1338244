#pragma once
// SqlBackend: the database under LeaderboardStore (SQLite or PostgreSQL), reduced to what the
// store needs: transactions of constant SQL with bound parameters, and rows of typed values.
//
// SQL text is a constant of the code with parameters written ?1, ?2, ... (each back end binds
// them its own way); outside values only ever reach the database as bound parameters.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Errors.h"

namespace services {

// The database failed (a broken statement, a constraint, a full disk).
class StoreError : public engine::IOError {
 public:
  using engine::IOError::IOError;
};

// The database file is not a database or is corrupt.
class StoreDamaged : public StoreError {
 public:
  using StoreError::StoreError;
};

// The database cannot be reached now (connection lost, server down); a later call may succeed.
class StoreUnavailable : public StoreError {
 public:
  using StoreError::StoreError;
};

// A bound parameter or a column value: NULL, integer, real or text.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;
using SqlRow = std::vector<SqlValue>;

// Throws StoreError when a database's schema version is newer than the one this program knows
// (a later server migrated it).
void RefuseNewerSchema(std::int64_t version, int known);

std::string SqlText(const SqlValue& v);  // "" for NULL
std::int64_t SqlInt(const SqlValue& v);
double SqlDouble(const SqlValue& v);

// The statements of one transaction.
class SqlTransaction {
 public:
  virtual ~SqlTransaction() = default;
  // Runs one statement and returns its rows (none for a statement without result).
  virtual std::vector<SqlRow> Query(const char* sql, std::initializer_list<SqlValue> params = {}) = 0;
};

class SqlBackend {
 public:
  virtual ~SqlBackend() = default;
  // Runs body inside one transaction and commits it; an exception from body rolls it back and
  // is rethrown. A back end may run body again after a lost connection, so body computes its
  // writes from what it reads and nothing else (every store operation is safe to repeat).
  virtual void Transaction(const std::function<void(SqlTransaction&)>& body) = 0;
  // What the store says in logs and errors about where its data is (no password).
  virtual std::string Describe() const = 0;
};

}  // namespace services
