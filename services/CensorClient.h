#pragma once
// CensorClient: the text-censor service as the game uses it: one blocking check of a text
// against the account's own rule set, answering the service's JSON (the game reads
// "conclusion" and "conclusionType", 1 meaning the text passed). For worker threads.
//
//   HttpCensorClient   the remote service: an access token from the token address (the API key
//                      and secret key form-encoded, token kept until it expires), then the text
//                      form-encoded as the field "text" to <censor address> + kCheckPath. Bounded
//                      time-outs; https only (plain http on loopback); a refusal, a bad answer or a
//                      time-out throws.
//   LocalCensorClient  the embedded default: the same answer from a word list (one word a line,
//                      matched as a substring, ASCII letters in any case), no network.
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "services/Http.h"

namespace services {

struct Settings;

class CensorClient {
 public:
  static constexpr const char* kCheckPath = "/rest/2.0/solution/v1/text_censor/v2/user_defined";
  virtual ~CensorClient() = default;
  // options become further form fields (text values only).
  virtual nlohmann::json Check(const std::string& text, const nlohmann::json& options) = 0;
  // HttpCensorClient when the settings name a censor address, else LocalCensorClient on the
  // content word list.
  static std::shared_ptr<CensorClient> FromSettings(const Settings& settings, const std::string& wordListFile);
};

class HttpCensorClient : public CensorClient {
 public:
  struct Config {
    std::string tokenUrl;
    std::string censorUrl;
    std::string apiKey;
    std::string secretKey;
    HttpLimits limits;
  };
  explicit HttpCensorClient(Config config);
  nlohmann::json Check(const std::string& text, const nlohmann::json& options) override;

 private:
  std::string Token();

  Config _config;
  std::mutex _mutex;
  std::optional<std::string> _token;
  std::chrono::steady_clock::time_point _tokenExpires;
};

class LocalCensorClient : public CensorClient {
 public:
  explicit LocalCensorClient(std::vector<std::string> words);
  // Reads the word list (a missing file is an empty list, logged by the caller's choice).
  static std::vector<std::string> ReadWordList(const std::string& file);
  nlohmann::json Check(const std::string& text, const nlohmann::json& options) override;

 private:
  std::vector<std::string> _words;  // ASCII letters lowered
};

}  // namespace services
