#pragma once
// A plain TCP connection to a loopback server from a chosen loopback source address (any of
// 127.0.0.0/8, so that tests can play clients of different addresses), for requests written
// byte by byte and answers read as they come, or whole exchanges on a kept-alive connection.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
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
  int Fd() const { return _fd; }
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

  // Sends a whole request and reads its answer (head, then a body of Content-Length bytes);
  // the status, 0 when the exchange failed. body gets the answer's body.
  int Exchange(const std::string& request, std::string& body, std::chrono::milliseconds wait = std::chrono::seconds(10)) {
    if (!Send(request)) return 0;
    std::string got;
    std::size_t head = std::string::npos;
    while ((head = got.find("\r\n\r\n")) == std::string::npos) {
      const std::string more = ReceiveSome(wait);
      if (more.empty()) return 0;
      got += more;
    }
    const std::size_t length = got.find("Content-Length: ");
    const std::size_t size = length < head ? std::strtoul(got.c_str() + length + 16, nullptr, 10) : 0;
    while (got.size() < head + 4 + size) {
      const std::string more = ReceiveSome(wait);
      if (more.empty()) return 0;
      got += more;
    }
    body = got.substr(head + 4, size);
    return got.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(got.c_str() + 9) : 0;
  }

 private:
  // The next bytes to arrive within the wait; empty at its end or the server's close.
  std::string ReceiveSome(std::chrono::milliseconds wait) {
    pollfd p{_fd, POLLIN, 0};
    if (_fd < 0 || ::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return "";
    char buffer[16384];
    const ssize_t n = ::recv(_fd, buffer, sizeof buffer, 0);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
  }

  int _fd = -1;
};

}  // namespace test_support
