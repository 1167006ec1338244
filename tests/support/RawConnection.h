#pragma once
// A plain TCP connection to a loopback server from a chosen loopback source address (any of
// 127.0.0.0/8, so that tests can play clients of different addresses), for requests written
// byte by byte and answers read as they come.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace test_support {

class RawConnection {
 public:
  RawConnection(const std::string& from, int port) {
    _fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    if (::bind(_fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(_fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
      ::close(_fd);
      _fd = -1;
    }
  }
  ~RawConnection() {
    if (_fd >= 0) ::close(_fd);
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool Connected() const { return _fd >= 0; }
  bool Send(const std::string& bytes) {
    return _fd >= 0 && ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  // What arrives within the wait, up to the server's close (closed is set then).
  std::string Receive(std::chrono::milliseconds wait, bool* closed = nullptr) {
    std::string got;
    const auto until = std::chrono::steady_clock::now() + wait;
    if (closed) *closed = false;
    while (_fd >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd p{_fd, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[4096];
      const ssize_t n = ::recv(_fd, buffer, sizeof buffer, 0);
      if (n <= 0) {
        if (closed) *closed = true;
        break;
      }
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  }

 private:
  int _fd = -1;
};

}  // namespace test_support
