#include "services/CensorClient.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "engine/core/Errors.h"
#include "services/Settings.h"

namespace services {
namespace {

std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

nlohmann::json ParseAnswer(const HttpResponse& res, const char* what) {
  if (res.status != 200) throw engine::ServiceError(std::string(what) + " refused: HTTP " + std::to_string(res.status));
  nlohmann::json j = nlohmann::json::parse(res.body, nullptr, false);
  if (!j.is_object()) throw engine::ServiceError(std::string(what) + " answer is not a JSON object");
  if (j.contains("error_code") || j.contains("error"))
    throw engine::ServiceError(std::string(what) + " refused: " +
                             (j.contains("error_msg") && j["error_msg"].is_string() ? j["error_msg"].get<std::string>()
                                                                                      : std::string("service error")));
  return j;
}

}  // namespace

std::shared_ptr<CensorClient> CensorClient::FromSettings(const Settings& settings, const std::string& wordListFile) {
  if (settings.UsesRemoteCensor()) {
    HttpCensorClient::Config config{settings.censorTokenUrl, settings.censorUrl, settings.censorApiKey,
                                    settings.censorSecretKey, HttpLimits{}};
    config.limits.connectTimeoutMs = settings.connectTimeoutMs;
    config.limits.timeoutMs = settings.timeoutMs;
    return std::make_shared<HttpCensorClient>(config);
  }
  return std::make_shared<LocalCensorClient>(LocalCensorClient::ReadWordList(wordListFile));
}

HttpCensorClient::HttpCensorClient(Config config) : _config(std::move(config)) {}

std::string HttpCensorClient::Token() {
  std::lock_guard<std::mutex> lock(_mutex);
  if (_token && std::chrono::steady_clock::now() < _tokenExpires) return *_token;
  CheckServiceUrl(_config.tokenUrl);
  HttpRequest req;
  req.method = "POST";
  req.url = _config.tokenUrl;
  req.form = {{"grant_type", "client_credentials"}, {"client_id", _config.apiKey}, {"client_secret", _config.secretKey}};
  const nlohmann::json answer = ParseAnswer(HttpFetch(req, _config.limits), "censor token request");
  if (!answer.contains("access_token") || !answer["access_token"].is_string())
    throw engine::ServiceError("censor token answer has no token");
  long seconds = 3600;
  if (answer.contains("expires_in") && answer["expires_in"].is_number_integer()) seconds = answer["expires_in"].get<long>();
  _token = answer["access_token"].get<std::string>();
  // Renewed a minute early so that a token never runs out mid-check.
  _tokenExpires = std::chrono::steady_clock::now() + std::chrono::seconds(std::max(0L, seconds - 60));
  return *_token;
}

nlohmann::json HttpCensorClient::Check(const std::string& text, const nlohmann::json& options) {
  CheckServiceUrl(_config.censorUrl);
  const std::string token = Token();
  HttpRequest req;
  req.method = "POST";
  req.url = _config.censorUrl + kCheckPath + "?access_token=" + UrlEscape(token);
  req.form = {{"text", text}};
  for (auto it = options.begin(); options.is_object() && it != options.end(); ++it)
    if (it.value().is_string()) req.form.emplace_back(it.key(), it.value().get<std::string>());
  return ParseAnswer(HttpFetch(req, _config.limits), "censor check");
}

LocalCensorClient::LocalCensorClient(std::vector<std::string> words) {
  for (std::string& w : words)
    if (!w.empty()) _words.push_back(LowerAscii(std::move(w)));
}

std::vector<std::string> LocalCensorClient::ReadWordList(const std::string& file) {
  std::vector<std::string> words;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty() && line[0] != '#') words.push_back(line);
  }
  return words;
}

nlohmann::json LocalCensorClient::Check(const std::string& text, const nlohmann::json&) {
  const std::string lowered = LowerAscii(text);
  for (const std::string& w : _words)
    if (lowered.find(w) != std::string::npos)
      return {{"conclusion", "不合规"}, {"conclusionType", 2}, {"data", {{{"msg", "存在不当用语"}}}}};
  return {{"conclusion", "合规"}, {"conclusionType", 1}};
}

}  // namespace services
