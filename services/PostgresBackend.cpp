#include "services/PostgresBackend.h"

#include <libpq-fe.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace services {
namespace {

using Clock = std::chrono::steady_clock;

// The connection broke under a statement; the transaction may run again on a fresh one.
class ConnectionLost : public StoreUnavailable {
 public:
  using StoreUnavailable::StoreUnavailable;
};

// A serialisation failure or deadlock: PostgreSQL asks for the transaction to be run again.
class RunAgain : public StoreError {
 public:
  using StoreError::StoreError;
};

// libpq's messages end with a line break; logs and errors want one line.
std::string OneLine(const char* message) {
  std::string text = message ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// The store's ?1, ?2 placeholders in PostgreSQL's $1, $2 form (the SQL is the code's own and
// holds no '?' inside quotes).
std::string Dialect(const char* sql) {
  std::string out = sql;
  std::replace(out.begin(), out.end(), '?', '$');
  return out;
}

// Type ids of pg_type for the columns the store reads as numbers.
constexpr Oid kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701, kNumeric = 1700;

SqlValue Cell(const PGresult* r, int row, int column) {
  if (PQgetisnull(r, row, column)) return std::monostate{};
  const std::string text(PQgetvalue(r, row, column), static_cast<std::size_t>(PQgetlength(r, row, column)));
  switch (PQftype(r, column)) {
    case kInt2:
    case kInt4:
    case kInt8: return SqlInt(text);
    case kFloat4:
    case kFloat8:
    case kNumeric: return SqlDouble(text);
    default: return text;
  }
}

std::vector<SqlRow> Run(PGconn* c, const char* sql, std::initializer_list<SqlValue> params) {
  std::vector<std::string> texts;
  std::vector<const char*> values;
  texts.reserve(params.size());
  for (const SqlValue& p : params) {
    texts.push_back(SqlText(p));
    values.push_back(std::holds_alternative<std::monostate>(p) ? nullptr : texts.back().c_str());
  }
  const std::string statement = Dialect(sql);
  std::unique_ptr<PGresult, decltype(&PQclear)> r(
      PQexecParams(c, statement.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0),
      &PQclear);
  const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
    std::vector<SqlRow> rows(static_cast<std::size_t>(PQntuples(r.get())));
    for (int i = 0; i < PQntuples(r.get()); ++i)
      for (int j = 0; j < PQnfields(r.get()); ++j) rows[static_cast<std::size_t>(i)].push_back(Cell(r.get(), i, j));
    return rows;
  }
  const char* field = r ? PQresultErrorField(r.get(), PG_DIAG_SQLSTATE) : nullptr;
  const std::string state = field ? field : "";
  const std::string why = "PostgreSQL: " + OneLine(PQerrorMessage(c));
  // Class 08 is a connection failure, 57P01-57P03 the server shutting down or starting up.
  if (PQstatus(c) == CONNECTION_BAD || state.rfind("08", 0) == 0 || state.rfind("57P", 0) == 0)
    throw ConnectionLost(why);
  if (state == "40001" || state == "40P01") throw RunAgain(why);
  throw StoreError(why);
}

class PostgresTransaction : public SqlTransaction {
 public:
  explicit PostgresTransaction(PGconn* c) : _c(c) {}
  std::vector<SqlRow> Query(const char* sql, std::initializer_list<SqlValue> params) override {
    return Run(_c, sql, params);
  }

 private:
  PGconn* _c;
};

void Migrate(SqlTransaction& t) {
  // Any constant key: it names this schema's migration lock among the database's advisory locks.
  t.Query("SELECT pg_advisory_xact_lock(7305873)");
  t.Query("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
  const auto rows = t.Query("SELECT max(version) FROM schema_version");
  const std::int64_t version = rows.empty() ? 0 : SqlInt(rows[0][0]);
  RefuseNewerSchema(version, PostgresBackend::kSchemaVersion);
  if (version < 1) {
    for (const char* sql : {
             "CREATE TABLE users (object_id TEXT COLLATE \"C\" PRIMARY KEY, profile TEXT NOT NULL)",
             "CREATE TABLE stats (object_id TEXT COLLATE \"C\" NOT NULL, name TEXT NOT NULL,"
             " value DOUBLE PRECISION NOT NULL, PRIMARY KEY (object_id, name))",
             "CREATE TABLE credentials (key_hash TEXT PRIMARY KEY, object_id TEXT COLLATE \"C\" NOT NULL)",
             "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, object_id TEXT COLLATE \"C\" NOT NULL)",
             "DELETE FROM schema_version",
             "INSERT INTO schema_version (version) VALUES (1)",
         })
      t.Query(sql);
  }
}

}  // namespace

struct PostgresBackend::Pool {
  std::string address;
  Options options;
  std::mutex mutex;
  std::condition_variable freed;
  std::vector<PGconn*> idle;
  int open = 0;  // idle and leased
  Clock::time_point retryAt{};
  std::chrono::milliseconds backoff{0};
  bool down = false;

  ~Pool() {
    for (PGconn* c : idle) PQfinish(c);
  }

  PGconn* Connect() const {
    // Keys before dbname are defaults that the address may override.
    const char* keys[] = {"connect_timeout", "application_name", "dbname", nullptr};
    const char* values[] = {"5", "plovinar-server", address.c_str(), nullptr};
    PGconn* c = PQconnectdbParams(keys, values, 1);
    if (PQstatus(c) == CONNECTION_OK) {
      // Notices ("relation already exists, skipping") are no news to the server's log.
      PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
      return c;
    }
    const std::string why = OneLine(c ? PQerrorMessage(c) : "out of memory");
    PQfinish(c);
    throw StoreUnavailable("cannot reach the PostgreSQL database: " + why);
  }

  PGconn* Acquire() {
    std::unique_lock<std::mutex> lock(mutex);
    freed.wait(lock, [&] { return !idle.empty() || open < options.maxConnections; });
    if (!idle.empty()) {
      PGconn* c = idle.back();
      idle.pop_back();
      return c;
    }
    if (Clock::now() < retryAt) throw StoreUnavailable("the PostgreSQL database is unreachable (retrying)");
    ++open;
    lock.unlock();
    try {
      PGconn* c = Connect();
      lock.lock();
      if (down) engine::Log::Info("PostgreSQL: the database is reachable again");
      down = false;
      backoff = std::chrono::milliseconds(0);
      return c;
    } catch (const StoreUnavailable& e) {
      lock.lock();
      --open;
      backoff = std::min(options.maxRetry, backoff.count() == 0 ? options.firstRetry : backoff * 2);
      retryAt = Clock::now() + backoff;
      MarkDown(e.what());
      freed.notify_one();
      throw;
    }
  }

  void Release(PGconn* c) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      idle.push_back(c);
    }
    freed.notify_one();
  }

  // Drops a broken connection and every idle one: they were opened before the same fault.
  void Lost(PGconn* c, const std::string& why) {
    PQfinish(c);
    std::vector<PGconn*> stale;
    {
      std::lock_guard<std::mutex> lock(mutex);
      stale.swap(idle);
      open -= static_cast<int>(stale.size()) + 1;
      MarkDown(why);
    }
    for (PGconn* s : stale) PQfinish(s);
    freed.notify_all();
  }

  void MarkDown(const std::string& why) {
    if (!down) engine::Log::Warning("PostgreSQL: " + why);
    down = true;
  }
};

PostgresBackend::PostgresBackend(const std::string& address, Options options) : _pool(std::make_unique<Pool>()) {
  _pool->address = address;
  _pool->options = options;
  PGconn* c = _pool->Acquire();
  _description = std::string("PostgreSQL database '") + PQdb(c) + "' on " + PQhost(c) + ":" + PQport(c);
  _pool->Release(c);
  Transaction(Migrate);
}

PostgresBackend::~PostgresBackend() = default;

void PostgresBackend::Transaction(const std::function<void(SqlTransaction&)>& body) {
  // A lost connection gets one more run on a fresh connection; PostgreSQL's requests to run
  // again (serialisation failures) a few.
  int lostRuns = 0;
  int conflictRuns = 0;
  for (;;) {
    PGconn* c = _pool->Acquire();
    try {
      Run(c, "BEGIN", {});
      PostgresTransaction t(c);
      body(t);
      Run(c, "COMMIT", {});
      _pool->Release(c);
      return;
    } catch (const ConnectionLost& e) {
      _pool->Lost(c, e.what());
      if (++lostRuns > 1) throw StoreUnavailable(e.what());
    } catch (...) {
      // Ends the transaction; a connection that cannot even roll back is dropped.
      const std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(c, "ROLLBACK"), &PQclear);
      if (PQstatus(c) == CONNECTION_OK) _pool->Release(c);
      else _pool->Lost(c, "the connection was lost during a rollback");
      try {
        throw;
      } catch (const RunAgain&) {
        if (++conflictRuns > 4) throw;
      }
    }
  }
}

}  // namespace services
