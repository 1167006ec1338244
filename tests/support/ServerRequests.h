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

inline services::HttpRequest LoginRequest(const std::string& baseUrl, const std::string& accountKey) {
  return ServerRequest(baseUrl, "POST", "/api/login", {{"accountKey", accountKey}});
}

}  // namespace test_support
