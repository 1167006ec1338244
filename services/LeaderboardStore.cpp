/*
 * Keeps user profiles and named statistic values in two SQLite tables and answers ranked queries
 * over them. Writes insert or update by primary key, so repeating one leaves a single row per
 * user, or per user and statistic. Ranks are not stored: each query numbers the rows afresh from
 * the current values. Every operation after construction holds the store's mutex for its whole
 * run, and that mutex is not recursive, so none of them may call another.
 */
#include "services/LeaderboardStore.h"

#include <algorithm>

namespace services {
namespace {

// The join leaves out values whose user has no row in users, so they take up no rank. The
// object_id tie-break makes the order total: values 50, 50 and 30 get ranks 0, 1 and 2 the same
// way each time.
constexpr const char* kRanked =
    "WITH ranked AS (SELECT s.object_id, s.value, u.profile,"
    " ROW_NUMBER() OVER (ORDER BY s.value DESC, s.object_id) - 1 AS rank"
    " FROM stats s JOIN users u ON u.object_id = s.object_id WHERE s.name = ?1) ";

}  // namespace

LeaderboardStore::LeaderboardStore(const std::string& path) : _db(path) {
  _db.Exec(
      "CREATE TABLE IF NOT EXISTS users (object_id TEXT PRIMARY KEY, profile TEXT NOT NULL);"
      "CREATE TABLE IF NOT EXISTS stats (object_id TEXT NOT NULL, name TEXT NOT NULL, value REAL NOT NULL,"
      " PRIMARY KEY (object_id, name));");
}

void LeaderboardStore::PutUser(const PlatformUser& user) {
  std::lock_guard<std::mutex> lock(_mutex);
  SqliteStatement st(_db.Handle(),
                     "INSERT INTO users (object_id, profile) VALUES (?1, ?2)"
                     " ON CONFLICT (object_id) DO UPDATE SET profile = excluded.profile");
  st.Bind(1, user.objectId).Bind(2, user.fields.dump()).Run();
}

std::optional<PlatformUser> LeaderboardStore::FindUser(const std::string& objectId) {
  std::lock_guard<std::mutex> lock(_mutex);
  SqliteStatement st(_db.Handle(), "SELECT profile FROM users WHERE object_id = ?1");
  st.Bind(1, objectId);
  if (!st.Step()) return std::nullopt;
  PlatformUser u;
  u.objectId = objectId;
  u.fields = nlohmann::json::parse(st.Text(0), nullptr, false);
  // With exceptions off, unparsable text yields a discarded value, which is not an object, so it
  // too becomes an empty profile.
  if (!u.fields.is_object()) u.fields = nlohmann::json::object();
  return u;
}

void LeaderboardStore::Update(const std::string& objectId, const std::map<std::string, double>& values,
                              bool overwrite) {
  std::lock_guard<std::mutex> lock(_mutex);
  // In the conflict clause the bare value is the stored one and excluded.value the posted one:
  // stored 80, posted 60 keeps 80 with overwrite off and becomes 60 with it on.
  const char* sql = overwrite ? "INSERT INTO stats (object_id, name, value) VALUES (?1, ?2, ?3)"
                                " ON CONFLICT (object_id, name) DO UPDATE SET value = excluded.value"
                              : "INSERT INTO stats (object_id, name, value) VALUES (?1, ?2, ?3)"
                                " ON CONFLICT (object_id, name) DO UPDATE SET value = MAX(value, excluded.value)";
  for (const auto& [name, value] : values) {
    SqliteStatement st(_db.Handle(), sql);
    st.Bind(1, objectId).Bind(2, name).Bind(3, value).Run();
  }
}

std::vector<LeaderboardRow> LeaderboardStore::Results(const std::string& statistic, int limit,
                                                      const std::optional<std::string>& aroundUser,
                                                      const std::vector<std::string>& keys) {
  std::lock_guard<std::mutex> lock(_mutex);
  // A negative limit becomes 0 and returns no rows; passed on to SQLite it would mean no limit at
  // all.
  const std::int64_t n = std::clamp(limit, 0, PlatformSdk::kMaxResults);
  std::vector<LeaderboardRow> rows;
  if (n == 0) return rows;
  std::int64_t first = 0;
  if (aroundUser) {
    SqliteStatement mine(_db.Handle(), (std::string(kRanked) + "SELECT rank FROM ranked WHERE object_id = ?2").c_str());
    mine.Bind(1, statistic).Bind(2, *aroundUser);
    if (!mine.Step()) return rows;
    // With n = 5 and the user at rank 10, n / 2 is 2, so ranks 8 to 12 are read. At rank 1 the
    // maximum stops the start at 0, giving ranks 0 to 4.
    first = std::max<std::int64_t>(0, mine.Int(0) - n / 2);
  }
  SqliteStatement st(_db.Handle(), (std::string(kRanked) +
                                    "SELECT rank, value, object_id, profile FROM ranked WHERE rank >= ?2"
                                    " ORDER BY rank LIMIT ?3")
                                       .c_str());
  st.Bind(1, statistic).Bind(2, first).Bind(3, n);
  while (st.Step()) {
    LeaderboardRow row;
    row.rank = st.Int(0);
    row.value = st.Double(1);
    row.user.objectId = st.Text(2);
    const nlohmann::json profile = nlohmann::json::parse(st.Text(3), nullptr, false);
    // A key the profile lacks is left out rather than set to null, and a row with an unusable
    // profile still appears with its rank and value.
    for (const std::string& key : keys)
      if (profile.is_object() && profile.contains(key)) row.user.fields[key] = profile[key];
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace services
