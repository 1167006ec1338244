#include "server/PlovinarServer.h"

#include <httplib.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "services/LeaderboardStore.h"
#include "services/LocalPlatformSdk.h"
#include "services/Sqlite.h"

namespace server {
namespace {

using nlohmann::json;
using services::SqliteStatement;

constexpr std::size_t kMaxBody = 64 * 1024;
constexpr std::size_t kMaxStatistics = 16;
constexpr std::size_t kMaxName = 64;

std::string Sha256(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

bool SameSecret(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

void Refuse(httplib::Response& res, int status, const std::string& message) {
  res.status = status;
  res.set_content(json{{"code", status}, {"error", message}}.dump(), "application/json");
}

json UserJson(const services::PlatformUser& u) {
  json j = u.fields.is_object() ? u.fields : json::object();
  j["objectId"] = u.objectId;
  return j;
}

}  // namespace

PlovinarServer::PlovinarServer(Config config) : _config(std::move(config)) {
  _store = std::make_unique<services::LeaderboardStore>(_config.databasePath);
  _store->Db().Exec(
      "CREATE TABLE IF NOT EXISTS credentials (key_hash TEXT PRIMARY KEY, object_id TEXT NOT NULL);"
      "CREATE TABLE IF NOT EXISTS sessions (token_hash TEXT PRIMARY KEY, object_id TEXT NOT NULL);");
  if (!_config.certFile.empty() && !_config.keyFile.empty())
    _http = std::make_unique<httplib::SSLServer>(_config.certFile.c_str(), _config.keyFile.c_str());
  else
    _http = std::make_unique<httplib::Server>();
  _http->set_payload_max_length(kMaxBody);
  _http->set_read_timeout(5, 0);
  _http->set_write_timeout(5, 0);
  Routes();
}

PlovinarServer::~PlovinarServer() { Stop(); }

void PlovinarServer::Line(const std::string& text) const {
  if (_config.log) _config.log(text);
  else std::fprintf(stderr, "%s\n", text.c_str());
}

int PlovinarServer::Start(const std::string& host, int port) {
  const int bound = port == 0 ? _http->bind_to_any_port(host.c_str()) : (_http->bind_to_port(host.c_str(), port) ? port : -1);
  if (bound <= 0) throw engine::IOError("cannot listen on " + host + ":" + std::to_string(port));
  _thread = std::thread([this] { _http->listen_after_bind(); });
  return bound;
}

bool PlovinarServer::Listen(const std::string& host, int port) { return _http->listen(host.c_str(), port); }

void PlovinarServer::Stop() {
  if (_http) _http->stop();
  if (_thread.joinable()) _thread.join();
}

void PlovinarServer::Routes() {
  httplib::Server& http = *_http;
  http.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    Line(req.method + " " + req.path + " " + std::to_string(res.status));
  });

  // The client check of every route; false when the request was refused.
  auto client = [this](const httplib::Request& req, httplib::Response& res) {
    if (_config.clientId.empty() || _config.clientToken.empty() ||
        !SameSecret(req.get_header_value("X-Client-Id"), _config.clientId) ||
        !SameSecret(req.get_header_value("X-Client-Token"), _config.clientToken)) {
      Refuse(res, 403, "wrong client credentials");
      return false;
    }
    return true;
  };
  // The session's user, or empty after a refusal.
  auto sessionUser = [this](const httplib::Request& req, httplib::Response& res) {
    const std::string auth = req.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    std::string user;
    if (auth.rfind(prefix, 0) == 0) {
      std::lock_guard<std::mutex> lock(_store->Mutex());
      SqliteStatement st(_store->Db().Handle(), "SELECT object_id FROM sessions WHERE token_hash = ?1");
      st.Bind(1, Sha256(auth.substr(prefix.size())));
      if (st.Step()) user = st.Text(0);
    }
    if (user.empty()) Refuse(res, 401, "no valid session");
    return user;
  };

  http.Post("/api/login", [this, client](const httplib::Request& req, httplib::Response& res) {
    if (!client(req, res)) return;
    const json body = json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("accountKey") || !body["accountKey"].is_string() ||
        body["accountKey"].get<std::string>().size() < 16 || body["accountKey"].get<std::string>().size() > 256) {
      Refuse(res, 400, "an account key is required");
      return;
    }
    const std::string keyHash = Sha256(body["accountKey"].get<std::string>());
    std::string objectId;
    {
      std::lock_guard<std::mutex> lock(_store->Mutex());
      SqliteStatement find(_store->Db().Handle(), "SELECT object_id FROM credentials WHERE key_hash = ?1");
      find.Bind(1, keyHash);
      if (find.Step()) objectId = find.Text(0);
    }
    if (objectId.empty()) {
      objectId = services::NewObjectId();
      _store->PutUser({objectId, {{"nickname", "玩家" + objectId.substr(objectId.size() - 4)}}});
      std::lock_guard<std::mutex> lock(_store->Mutex());
      SqliteStatement put(_store->Db().Handle(), "INSERT INTO credentials (key_hash, object_id) VALUES (?1, ?2)");
      put.Bind(1, keyHash).Bind(2, objectId).Run();
    }
    const std::string token = services::NewObjectId() + services::NewObjectId();
    {
      std::lock_guard<std::mutex> lock(_store->Mutex());
      SqliteStatement put(_store->Db().Handle(), "INSERT INTO sessions (token_hash, object_id) VALUES (?1, ?2)");
      put.Bind(1, Sha256(token)).Bind(2, objectId).Run();
    }
    const auto user = _store->FindUser(objectId);
    res.set_content(json{{"sessionToken", token}, {"user", UserJson(user.value_or(services::PlatformUser{objectId}))}}.dump(),
                    "application/json");
  });

  http.Post("/api/statistics", [this, client, sessionUser](const httplib::Request& req, httplib::Response& res) {
    if (!client(req, res)) return;
    const std::string me = sessionUser(req, res);
    if (me.empty()) return;
    const json body = json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("statistics") || !body["statistics"].is_object() ||
        body["statistics"].size() > kMaxStatistics) {
      Refuse(res, 400, "statistics are required");
      return;
    }
    if (body.contains("userId") && (!body["userId"].is_string() || body["userId"].get<std::string>() != me)) {
      Refuse(res, 403, "statistics of another user");
      return;
    }
    std::map<std::string, double> values;
    for (auto it = body["statistics"].begin(); it != body["statistics"].end(); ++it) {
      if (it.key().empty() || it.key().size() > kMaxName || !it.value().is_number() ||
          !std::isfinite(it.value().get<double>())) {
        Refuse(res, 400, "a statistic is malformed");
        return;
      }
      values[it.key()] = it.value().get<double>();
    }
    const bool overwrite = body.contains("overwrite") && body["overwrite"].is_boolean() && body["overwrite"].get<bool>();
    _store->Update(me, values, overwrite);
    res.set_content("{}", "application/json");
  });

  http.Get(R"(/api/leaderboards/([^/]+)/results)", [this, client, sessionUser](const httplib::Request& req,
                                                                               httplib::Response& res) {
    if (!client(req, res)) return;
    if (sessionUser(req, res).empty()) return;
    const std::string statistic = req.matches[1];
    int limit = 10;
    if (req.has_param("limit")) {
      try {
        limit = std::stoi(req.get_param_value("limit"));
      } catch (...) {
        Refuse(res, 400, "limit is not a number");
        return;
      }
    }
    std::vector<std::string> keys;
    const std::string wanted = req.get_param_value("keys");
    for (const char* k : {"nickname", "avatar"})
      if (("," + wanted + ",").find(std::string(",") + k + ",") != std::string::npos) keys.emplace_back(k);
    std::optional<std::string> around;
    if (req.has_param("around")) around = req.get_param_value("around");
    json rows = json::array();
    for (const auto& r : _store->Results(statistic, limit, around, keys))
      rows.push_back({{"rank", r.rank}, {"value", r.value}, {"user", UserJson(r.user)}});
    res.set_content(json{{"results", rows}}.dump(), "application/json");
  });
}

}  // namespace server
