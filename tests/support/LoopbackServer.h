#pragma once
// An HTTP server on 127.0.0.1 with an ephemeral port, serving scripted handlers on threads of
// its own while it lives. Tests add their handlers before Start(). The HTTP library stays inside
// LoopbackServer.cpp, so test sources see only these plain types.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

struct LoopbackRequest {
  std::string method;
  std::string path;
  std::string body;
  std::multimap<std::string, std::string> params;  // query or form fields
  std::vector<std::string> matches;               // groups of the route pattern, [0] the whole path
  bool HasParam(const std::string& name) const { return params.count(name) > 0; }
  std::string Param(const std::string& name) const {
    auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
  }
};

struct LoopbackResponse {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
  std::string location;  // set with a 3xx status to redirect
  void Set(std::string text, std::string type) {
    body = std::move(text);
    contentType = std::move(type);
  }
  void Redirect(std::string url) {
    status = 302;
    location = std::move(url);
  }
};

class LoopbackServer {
 public:
  using Handler = std::function<void(const LoopbackRequest&, LoopbackResponse&)>;

  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // pattern is a regular expression over the path.
  void Get(const std::string& pattern, Handler handler);
  void Post(const std::string& pattern, Handler handler);
  void Start();
  void Stop();

  int port() const { return _port; }
  std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
  int _port = 0;
};

// A loopback address on which nothing listens (bound once, never listening).
std::string ClosedLoopbackUrl();

}  // namespace test_support
