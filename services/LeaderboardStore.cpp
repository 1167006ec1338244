#include "services/LeaderboardStore.h"

#include <algorithm>

#include "services/PostgresBackend.h"
#include "services/SqliteBackend.h"

namespace services {
namespace {

// The statements below are the same on both back ends (the schemas are each back end's own).
constexpr const char* kPutUser =
    "INSERT INTO users (object_id, profile) VALUES (?1, ?2)"
    " ON CONFLICT (object_id) DO UPDATE SET profile = excluded.profile";
constexpr const char* kFindUser = "SELECT profile FROM users WHERE object_id = ?1";
constexpr const char* kOverwrite =
    "INSERT INTO stats (object_id, name, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (object_id, name) DO UPDATE SET value = excluded.value";
constexpr const char* kRaise =
    "INSERT INTO stats (object_id, name, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (object_id, name) DO UPDATE"
    " SET value = CASE WHEN excluded.value > stats.value THEN excluded.value ELSE stats.value END";
constexpr const char* kRanked =
    "WITH ranked AS (SELECT s.object_id, s.value, u.profile,"
    " ROW_NUMBER() OVER (ORDER BY s.value DESC, s.object_id) - 1 AS rank"
    " FROM stats s JOIN users u ON u.object_id = s.object_id WHERE s.name = ?1) ";
const std::string kRankOf = std::string(kRanked) + "SELECT rank FROM ranked WHERE object_id = ?2";
const std::string kRowsFrom =
    std::string(kRanked) + "SELECT rank, value, object_id, profile FROM ranked WHERE rank >= ?2 ORDER BY rank LIMIT ?3";
constexpr const char* kAccount =
    "SELECT c.object_id, u.profile FROM credentials c JOIN users u ON u.object_id = c.object_id"
    " WHERE c.key_hash = ?1";
// A racing first login of the same key that committed first makes this insert do nothing.
constexpr const char* kClaimKey =
    "INSERT INTO credentials (key_hash, object_id) VALUES (?1, ?2) ON CONFLICT (key_hash) DO NOTHING"
    " RETURNING object_id";
constexpr const char* kAddSession =
    "INSERT INTO sessions (token_hash, object_id) VALUES (?1, ?2) ON CONFLICT (token_hash) DO NOTHING";
constexpr const char* kSessionUser = "SELECT object_id FROM sessions WHERE token_hash = ?1";

nlohmann::json Profile(const SqlValue& text) {
  nlohmann::json j = nlohmann::json::parse(SqlText(text), nullptr, false);
  return j.is_object() ? j : nlohmann::json::object();
}

}  // namespace

LeaderboardStore::LeaderboardStore(std::unique_ptr<SqlBackend> backend) : _db(std::move(backend)) {}

bool LeaderboardStore::IsPostgresAddress(const std::string& location) {
  return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0;
}

std::unique_ptr<LeaderboardStore> LeaderboardStore::Open(const std::string& location) {
  if (IsPostgresAddress(location)) return std::make_unique<LeaderboardStore>(std::make_unique<PostgresBackend>(location));
  return std::make_unique<LeaderboardStore>(std::make_unique<SqliteBackend>(location));
}

void LeaderboardStore::PutUser(const PlatformUser& user) {
  _db->Transaction([&](SqlTransaction& t) { t.Query(kPutUser, {user.objectId, user.fields.dump()}); });
}

std::optional<PlatformUser> LeaderboardStore::FindUser(const std::string& objectId) {
  std::optional<PlatformUser> user;
  _db->Transaction([&](SqlTransaction& t) {
    user.reset();
    const auto rows = t.Query(kFindUser, {objectId});
    if (!rows.empty()) user = PlatformUser{objectId, Profile(rows[0][0])};
  });
  return user;
}

void LeaderboardStore::Update(const std::string& objectId, const std::map<std::string, double>& values,
                              bool overwrite) {
  // One transaction for the whole post; names in map order, so two posts never lock in
  // opposite orders.
  _db->Transaction([&](SqlTransaction& t) {
    for (const auto& [name, value] : values) t.Query(overwrite ? kOverwrite : kRaise, {objectId, name, value});
  });
}

std::vector<LeaderboardRow> LeaderboardStore::Results(const std::string& statistic, int limit,
                                                      const std::optional<std::string>& aroundUser,
                                                      const std::vector<std::string>& keys) {
  const std::int64_t n = std::clamp(limit, 0, PlatformSdk::kMaxResults);
  std::vector<LeaderboardRow> rows;
  if (n == 0) return rows;
  _db->Transaction([&](SqlTransaction& t) {
    rows.clear();
    std::int64_t first = 0;
    if (aroundUser) {
      const auto mine = t.Query(kRankOf.c_str(), {statistic, *aroundUser});
      if (mine.empty()) return;
      first = std::max<std::int64_t>(0, SqlInt(mine[0][0]) - n / 2);
    }
    for (const SqlRow& r : t.Query(kRowsFrom.c_str(), {statistic, first, n})) {
      LeaderboardRow row;
      row.rank = SqlInt(r[0]);
      row.value = SqlDouble(r[1]);
      row.user.objectId = SqlText(r[2]);
      const nlohmann::json profile = Profile(r[3]);
      for (const std::string& key : keys)
        if (profile.contains(key)) row.user.fields[key] = profile[key];
      rows.push_back(std::move(row));
    }
  });
  return rows;
}

PlatformUser LeaderboardStore::Login(const std::string& keyDigest, const PlatformUser& newUser,
                                     const std::optional<std::string>& sessionDigest) {
  PlatformUser user;
  _db->Transaction([&](SqlTransaction& t) {
    auto account = t.Query(kAccount, {keyDigest});
    if (account.empty()) {
      if (!t.Query(kClaimKey, {keyDigest, newUser.objectId}).empty()) {
        t.Query(kPutUser, {newUser.objectId, newUser.fields.dump()});
        account.push_back({newUser.objectId, newUser.fields.dump()});
      } else {
        account = t.Query(kAccount, {keyDigest});  // the racer's account, committed by now
        if (account.empty()) throw StoreError("the account of a claimed key is missing");
      }
    }
    user = PlatformUser{SqlText(account[0][0]), Profile(account[0][1])};
    if (sessionDigest) t.Query(kAddSession, {*sessionDigest, user.objectId});
  });
  return user;
}

std::optional<std::string> LeaderboardStore::SessionUser(const std::string& tokenDigest) {
  std::optional<std::string> user;
  _db->Transaction([&](SqlTransaction& t) {
    const auto rows = t.Query(kSessionUser, {tokenDigest});
    user = rows.empty() ? std::nullopt : std::optional<std::string>(SqlText(rows[0][0]));
  });
  return user;
}

}  // namespace services
