/*
 * Answers the game's login, statistics and leaderboard requests as JSON, handing HTTP transport to
 * a GuardedServer and data to a LeaderboardStore. The constructor opens both and registers the
 * routes, after which either Start or Listen binds and serves. A request passes the client check,
 * then (except at login) the session check, then validation of its input, and only then reaches
 * the store. Handlers run on connection threads and share the configuration and the store through
 * the server object, so serving must end before its members go.
 */
#include "server/PlovinarServer.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "services/Http.h"
#include "services/LeaderboardStore.h"
#include "services/LocalPlatformSdk.h"

namespace server {
namespace {

using nlohmann::json;

// Bytes; httplib turns a larger body away itself, before a route handler sees it.
constexpr std::size_t kMaxBody = 64 * 1024;
constexpr std::size_t kMaxStatistics = 16;
constexpr std::size_t kMaxName = 64;

// Gives 64 lower-case hex digits. The store is asked by this exact text, so another format would
// no longer match the accounts and sessions already stored.
std::string Sha256(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    // High half first: byte 0xA7 gives 10, then 7, so "a7".
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

// The sizes must match first, because the comparison reads a.size() bytes from both. CRYPTO_memcmp
// takes equally long wherever the texts differ, so timing does not tell how much of a guess was
// right.
bool SameSecret(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// Only fills in the response; the calling handler must still return.
void Refuse(httplib::Response& res, int status, const std::string& message) {
  res.status = status;
  res.set_content(json{{"code", status}, {"error", message}}.dump(), "application/json");
}

json UserJson(const services::PlatformUser& u) {
  json j = u.fields.is_object() ? u.fields : json::object();
  // Set last, so a stored field of the same name cannot replace the real id.
  j["objectId"] = u.objectId;
  return j;
}

bool IsLoopbackHost(const std::string& host) {
  const bool v6 = host.find(':') != std::string::npos;
  return services::IsLoopbackUrl("http://" + (v6 ? "[" + host + "]" : host) + "/");
}

}  // namespace

PlovinarServer::PlovinarServer(Config config) : _config(std::move(config)) {
  // The certificate first: a wrong one fails the start before a database is made or reached.
  _http = std::make_unique<GuardedServer>(_config.limits, _config.certFile, _config.keyFile);
  _store = services::LeaderboardStore::Open(_config.database);
  _http->set_payload_max_length(kMaxBody);
  _http->set_read_timeout(5, 0);
  _http->set_write_timeout(5, 0);
  Routes();
}

// Destroying a thread that is still joinable would end the process, and the handlers use the
// members destroyed next.
PlovinarServer::~PlovinarServer() { Stop(); }

// Connection threads call this without a lock, so a configured log function must bear concurrent
// calls.
void PlovinarServer::Line(const std::string& text) const {
  const std::string line = engine::Log::Escaped(text);
  if (_config.log) _config.log(line);
  else std::fprintf(stderr, "%s\n", line.c_str());
}

int PlovinarServer::Bind(const std::string& host, int port) {
  const int bound = _http->Bind(host, port);
  if (bound <= 0)
    throw engine::IOError("cannot listen on " + host + ":" + std::to_string(port) +
                          " (the port is taken by another program, or the address is not this machine's)");
  if (!_http->Tls() && !IsLoopbackHost(host))
    Line("Warning: serving plain http on " + host +
         " beyond loopback: the game speaks plain http only to loopback addresses, so players on other machines"
         " need --cert and --key");
  return bound;
}

int PlovinarServer::Start(const std::string& host, int port) {
  const int bound = Bind(host, port);
  // The port is already bound on the caller's thread, so a bind failure reaches the caller as an
  // exception and not the new thread.
  _thread = std::thread([this] { _http->listen_after_bind(); });
  // A stop before the listener runs would be lost (it stops only a running listener).
  while (!_http->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return bound;
}

bool PlovinarServer::Listen(const std::string& host, int port) {
  int bound = 0;
  try {
    bound = Bind(host, port);
  } catch (const engine::IOError& e) {
    Line(std::string("plovinar-server: ") + e.what());
    return false;
  }
  // Logs the bound port, which differs from the requested one when that was 0.
  Line("plovinar-server on " + host + ":" + std::to_string(bound) + " with " + _store->Describe());
  return _http->listen_after_bind();
}

// The listener has to stop first, or the join would wait on it forever. A second call finds
// nothing to join, nor does one after Listen, which starts no thread.
void PlovinarServer::Stop() {
  if (_http) _http->stop();
  if (_thread.joinable()) _thread.join();
}

void PlovinarServer::Routes() {
  GuardedServer& http = *_http;
  http.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    Line(req.method + " " + req.path + " " + std::to_string(res.status));
  });
  // A database that cannot be reached is the client's cue to try again later; any other failure
  // is ours, and its cause stays in the log.
  http.set_exception_handler([this](const httplib::Request& req, httplib::Response& res, std::exception_ptr e) {
    // Rethrown to learn its type. Catch clauses are tried in order, so the 503 case stays ahead of
    // the general one.
    try {
      std::rethrow_exception(e);
    } catch (const services::StoreUnavailable& error) {
      Line(req.method + " " + req.path + ": the database is unavailable: " + error.what());
      Refuse(res, 503, "the service is unavailable, try again later");
    } catch (const std::exception& error) {
      Line(req.method + " " + req.path + " failed: " + error.what());
      Refuse(res, 500, "internal error");
    } catch (...) {
      Line(req.method + " " + req.path + " failed");
      Refuse(res, 500, "internal error");
    }
  });

  // The client check of every route; false when the request was refused.
  auto client = [this](const httplib::Request& req, httplib::Response& res) {
    // A missing header reads as an empty string, which would equal an empty configured value;
    // hence an unset id or token refuses everyone.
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
    // "Bearer abc" looks up the digest of "abc", as login stored only the digest.
    if (auth.rfind(prefix, 0) == 0) user = _store->SessionUser(Sha256(auth.substr(prefix.size()))).value_or("");
    if (user.empty()) Refuse(res, 401, "no valid session");
    return user;
  };

  http.Post("/api/login", [this, client](const httplib::Request& req, httplib::Response& res) {
    if (!client(req, res)) return;
    // With exceptions off, bad JSON yields a discarded value that is no object, so it ends as a
    // 400 here instead of a 500.
    const json body = json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("accountKey") || !body["accountKey"].is_string() ||
        body["accountKey"].get<std::string>().size() < 16 || body["accountKey"].get<std::string>().size() > 256) {
      Refuse(res, 400, "an account key is required");
      return;
    }
    // Only a proposal: the answer carries the user the store returns. The nickname takes the last
    // four characters, so an id must have at least four.
    const std::string fresh = services::NewObjectId();
    const services::PlatformUser newUser{fresh, {{"nickname", "玩家" + fresh.substr(fresh.size() - 4)}}};
    // The plain token leaves in this answer only; the store receives its digest.
    const std::string token = services::NewObjectId() + services::NewObjectId();
    const services::PlatformUser user =
        _store->Login(Sha256(body["accountKey"].get<std::string>()), newUser, Sha256(token));
    res.set_content(json{{"sessionToken", token}, {"user", UserJson(user)}}.dump(), "application/json");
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
    // Naming a user is optional, and the update below uses the session's user either way.
    if (body.contains("userId") && (!body["userId"].is_string() || body["userId"].get<std::string>() != me)) {
      Refuse(res, 403, "statistics of another user");
      return;
    }
    // Collected in full before the update, so one malformed entry refuses the request with nothing
    // written.
    std::map<std::string, double> values;
    for (auto it = body["statistics"].begin(); it != body["statistics"].end(); ++it) {
      if (it.key().empty() || it.key().size() > kMaxName || !it.value().is_number() ||
          !std::isfinite(it.value().get<double>())) {
        Refuse(res, 400, "a statistic is malformed");
        return;
      }
      values[it.key()] = it.value().get<double>();
    }
    // Only a JSON true counts; 1 or "true" leaves it false.
    const bool overwrite = body.contains("overwrite") && body["overwrite"].is_boolean() && body["overwrite"].get<bool>();
    _store->Update(me, values, overwrite);
    res.set_content("{}", "application/json");
  });

  http.Get(R"(/api/leaderboards/([^/]+)/results)", [this, client, sessionUser](const httplib::Request& req,
                                                                               httplib::Response& res) {
    if (!client(req, res)) return;
    // Any valid session may read; the user's id is not used further.
    if (sessionUser(req, res).empty()) return;
    const std::string statistic = req.matches[1];
    int limit = 10;
    if (req.has_param("limit")) {
      try {
        // Throws for text that starts with no number and for one too big for int; both become a
        // 400.
        limit = std::stoi(req.get_param_value("limit"));
      } catch (...) {
        Refuse(res, 400, "limit is not a number");
        return;
      }
    }
    // Commas on both sides make whole names match: "nickname,avatar" becomes ",nickname,avatar,",
    // which contains ",avatar,", while "nick" selects nothing. Other names are ignored.
    std::vector<std::string> keys;
    const std::string wanted = req.get_param_value("keys");
    for (const char* k : {"nickname", "avatar"})
      if (("," + wanted + ",").find(std::string(",") + k + ",") != std::string::npos) keys.emplace_back(k);
    std::optional<std::string> around;
    if (req.has_param("around")) around = req.get_param_value("around");
    // Starts as an array so that no rows give [] and not null.
    json rows = json::array();
    for (const auto& r : _store->Results(statistic, limit, around, keys))
      rows.push_back({{"rank", r.rank}, {"value", r.value}, {"user", UserJson(r.user)}});
    res.set_content(json{{"results", rows}}.dump(), "application/json");
  });
}

}  // namespace server
