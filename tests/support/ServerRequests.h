#pragma once
// Requests to plovinar-server made by hand (for exchanges the platform client would not make:
// racing, forged, or read back raw), with the test deployment's client id and token.
#include <nlohmann/json.hpp>
#include <string>

#include "services/Http.h"

namespace test_support {

inline const std::string kClientId = "abcdefghij01234567";
inline const std::string kClientToken = "Tk40letters0000000000000000000000000000x";

// method to baseUrl + path, the body as JSON unless it is null, the session as a bearer token
// unless it is empty.
inline services::HttpRequest ServerRequest(const std::string& baseUrl, const std::string& method,
                                           const std::string& path, const nlohmann::json& body = nullptr,
                                           const std::string& session = "") {
  services::HttpRequest req;
  req.method = method;
  req.url = baseUrl + path;
  req.headers = {{"X-Client-Id", kClientId}, {"X-Client-Token", kClientToken}};
  if (!session.empty()) req.headers.emplace_back("Authorization", "Bearer " + session);
  if (!body.is_null()) {
    req.body = body.dump();
    req.contentType = "application/json";
  }
  return req;
}

// A request as HTTP/1.1 text, for raw connections: the client id and token, the session unless
// it is empty, and body as JSON unless it is empty.
inline std::string RequestText(const std::string& method, const std::string& path, const std::string& body = "",
                               const std::string& session = "") {
  std::string r = method + " " + path + " HTTP/1.1\r\nHost: plovinar\r\nX-Client-Id: " + kClientId +
                  "\r\nX-Client-Token: " + kClientToken + "\r\n";
  if (!session.empty()) r += "Authorization: Bearer " + session + "\r\n";
  if (!body.empty()) r += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
  return r + "\r\n" + body;
}

inline services::HttpRequest LoginRequest(const std::string& baseUrl, const std::string& accountKey) {
  return ServerRequest(baseUrl, "POST", "/api/login", {{"accountKey", accountKey}});
}

}  // namespace test_support
