#pragma once
// PostgresBackend: LeaderboardStore's data in a PostgreSQL database, over libpq, so that several
// servers can share one database.
//
// Connections are pooled (at most maxConnections, opened on demand). A connection found lost
// (the server went away, a restart, a network fault) is dropped with every idle one, and the
// transaction runs once more on a fresh connection; when the database cannot be reached the
// call throws StoreUnavailable at once, and new connections are tried only after a back-off
// that doubles from firstRetry up to maxRetry, so a down database costs each request nothing
// but its refusal. The first successful connection after that ends the back-off. Loss and
// return are logged once each.
//
// The schema is versioned in the table schema_version and made or migrated on open, under an
// advisory lock so servers starting together migrate one after the other. Version 1: users,
// stats, credentials, sessions (object ids ordered bytewise, as on SQLite).
#include <chrono>
#include <memory>
#include <string>

#include "services/SqlBackend.h"

namespace services {

class PostgresBackend : public SqlBackend {
 public:
  struct Options {
    int maxConnections = 16;
    std::chrono::milliseconds firstRetry{100};
    std::chrono::milliseconds maxRetry{2000};
  };

  // address: a postgresql:// URI (libpq's form, e.g. postgresql:///plovinar?host=/run/pg).
  // Connects and migrates the schema; throws StoreError (StoreUnavailable when unreachable).
  explicit PostgresBackend(const std::string& address, Options options);
  explicit PostgresBackend(const std::string& address) : PostgresBackend(address, Options{}) {}
  ~PostgresBackend() override;

  void Transaction(const std::function<void(SqlTransaction&)>& body) override;
  std::string Describe() const override { return _description; }

  static constexpr int kSchemaVersion = 1;

 private:
  struct Pool;
  std::unique_ptr<Pool> _pool;
  std::string _description;
};

}  // namespace services
