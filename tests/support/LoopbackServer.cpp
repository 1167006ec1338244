/*
 * Adapts httplib to the plain request and response types that tests use. Each registered handler
 * goes through Wrap, which copies the library's request into a LoopbackRequest, runs the handler
 * and copies the filled LoopbackResponse back. Start binds a port and runs the accept loop on a
 * background thread; Stop ends that loop and joins the thread, and the destructor relies on it.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace test_support {

struct LoopbackServer::Impl {
  httplib::Server http;
  std::thread thread;
};

namespace {

httplib::Server::Handler Wrap(LoopbackServer::Handler handler) {
  return [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
    LoopbackRequest r;
    r.method = req.method;
    r.path = req.path;
    r.body = req.body;
    for (const auto& [k, v] : req.params) r.params.emplace(k, v);
    for (const auto& m : req.matches) r.matches.push_back(m.str());
    LoopbackResponse out;
    handler(r, out);
    res.status = out.status;
    if (!out.location.empty()) res.set_header("Location", out.location);
    res.set_content(out.body, out.contentType.c_str());
  };
}

}  // namespace

LoopbackServer::LoopbackServer() : _impl(std::make_unique<Impl>()) {
  _impl->http.set_read_timeout(2, 0);
  _impl->http.set_write_timeout(2, 0);
  _impl->http.set_keep_alive_max_count(1);  // one request per connection, so Stop never waits on one
}

LoopbackServer::~LoopbackServer() { Stop(); }

void LoopbackServer::Get(const std::string& pattern, Handler handler) { _impl->http.Get(pattern, Wrap(std::move(handler))); }
void LoopbackServer::Post(const std::string& pattern, Handler handler) {
  _impl->http.Post(pattern, Wrap(std::move(handler)));
}

void LoopbackServer::Start() {
  _port = _impl->http.bind_to_any_port("127.0.0.1");
  ASSERT_GT(_port, 0);
  _impl->thread = std::thread([this] { _impl->http.listen_after_bind(); });
  // Gives the loop up to 200 waits of 2 ms, about 0.4 s, to report that it is running, so that
  // requests sent after Start find it serving.
  for (int i = 0; i < 200 && !_impl->http.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

void LoopbackServer::Stop() {
  _impl->http.stop();
  // Not joinable before Start or after an earlier Stop, so the destructor can repeat the call.
  if (_impl->thread.joinable()) _impl->thread.join();
}

std::string ClosedLoopbackUrl() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port, which getsockname then reads back; if either call
  // fails, the URL carries port 0.
  addr.sin_port = 0;
  socklen_t size = sizeof addr;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size) == 0)
    port = ntohs(addr.sin_port);
  ::close(fd);
  return "http://127.0.0.1:" + std::to_string(port);
}

}  // namespace test_support
