#pragma once
// An HTTP server on 127.0.0.1 with an ephemeral port, serving scripted handlers on a thread of
// its own while it lives. Tests add their handlers through http() before Start().
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace test_support {

class LoopbackServer {
 public:
  LoopbackServer() {
    _http.set_read_timeout(2, 0);
    _http.set_write_timeout(2, 0);
  }
  ~LoopbackServer() { Stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  httplib::Server& http() { return _http; }

  void Start() {
    _port = _http.bind_to_any_port("127.0.0.1");
    ASSERT_GT(_port, 0);
    _thread = std::thread([this] { _http.listen_after_bind(); });
    for (int i = 0; i < 200 && !_http.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  void Stop() {
    _http.stop();
    if (_thread.joinable()) _thread.join();
  }

  int port() const { return _port; }
  std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

 private:
  httplib::Server _http;
  std::thread _thread;
  int _port = 0;
};

// A loopback address on which nothing listens (a port just released).
inline std::string ClosedLoopbackUrl() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t size = sizeof addr;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size) == 0)
    port = ntohs(addr.sin_port);
  ::close(fd);  // bound, never listening: connections to it are refused
  return "http://127.0.0.1:" + std::to_string(port);
}

}  // namespace test_support
