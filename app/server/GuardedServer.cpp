#include "server/GuardedServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <list>
#include <thread>
#include <vector>

#include "engine/core/Errors.h"

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

// httplib's task queue, one thread per connection: a job starts on an idle thread or a new one
// (up to maxThreads; past that it waits for a thread to free). Threads idle for a minute end.
class ThreadPerConnection : public httplib::TaskQueue {
 public:
  explicit ThreadPerConnection(std::size_t maxThreads) : _max(maxThreads) {}
  ~ThreadPerConnection() override { shutdown(); }

  void enqueue(std::function<void()> fn) override {
    std::lock_guard<std::mutex> lock(_mutex);
    Reap();
    _jobs.push_back(std::move(fn));
    if (_idle == 0 && _workers.size() < _max) {
      auto it = _workers.emplace(_workers.end());
      *it = std::thread(&ThreadPerConnection::Work, this, it);
    }
    _wake.notify_one();
  }

  void shutdown() override {
    std::list<std::thread> workers;
    {
      std::lock_guard<std::mutex> lock(_mutex);
      _stopping = true;
      workers.swap(_workers);
      _finished.clear();
    }
    _wake.notify_all();
    for (std::thread& t : workers)
      if (t.joinable()) t.join();
  }

 private:
  using Worker = std::list<std::thread>::iterator;

  void Work(Worker self) {
    // A TLS write to a client that has gone then fails with EPIPE instead of raising SIGPIPE,
    // which would end the process: plain writes pass MSG_NOSIGNAL, OpenSSL's socket writes cannot.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
      ++_idle;
      const bool woken = _wake.wait_for(lock, std::chrono::minutes(1), [&] { return !_jobs.empty() || _stopping; });
      --_idle;
      if (!_jobs.empty()) {
        std::function<void()> job = std::move(_jobs.front());
        _jobs.pop_front();
        lock.unlock();
        job();
        lock.lock();
        continue;
      }
      if (_stopping) return;
      if (!woken) {
        _finished.push_back(self);  // joined by the next enqueue
        return;
      }
    }
  }

  // Joins threads that ended idle (called with the lock held; they no longer need it).
  void Reap() {
    for (Worker w : _finished) {
      w->join();
      _workers.erase(w);
    }
    _finished.clear();
  }

  const std::size_t _max;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<std::function<void()>> _jobs;
  std::list<std::thread> _workers;
  std::vector<Worker> _finished;
  std::size_t _idle = 0;
  bool _stopping = false;
};

void Endpoint(int sock, bool peer, std::string& ip, int& port) {
  sockaddr_storage a{};
  socklen_t size = sizeof a;
  const int rc = peer ? ::getpeername(sock, reinterpret_cast<sockaddr*>(&a), &size)
                      : ::getsockname(sock, reinterpret_cast<sockaddr*>(&a), &size);
  if (rc != 0) return;
  char text[INET6_ADDRSTRLEN] = "";
  if (a.ss_family == AF_INET) {
    const auto* v4 = reinterpret_cast<sockaddr_in*>(&a);
    ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    port = ntohs(v4->sin_port);
  } else if (a.ss_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<sockaddr_in6*>(&a);
    ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    port = ntohs(v6->sin6_port);
  }
  ip = text;
}

std::string PeerAddress(int sock) {
  std::string ip;
  int port = 0;
  Endpoint(sock, true, ip, port);
  return ip;
}

// One connection as httplib reads and writes it: a non-blocking socket (TLS over it when ssl is
// set) whose reads end at the request's deadline and whose writes each end after the write
// time-out. Waits are cut into short slices so that a stopping server ends them promptly.
class Connection : public httplib::Stream {
 public:
  Connection(int sock, SSL* ssl, const GuardedServer::Limits& limits, std::function<bool()> stopping)
      : _sock(sock), _ssl(ssl), _limits(limits), _stopping(std::move(stopping)) {}

  void StartRequest() { _deadline = Clock::now() + _limits.requestDeadline; }

  // True once the request's first bytes are there (or the peer closed); false at the deadline.
  bool WaitForRequest() { return (_ssl && SSL_pending(_ssl) > 0) || Wait(POLLIN, _deadline); }

  // True after a fatal TLS error, when the connection must end without a TLS close.
  bool Failed() const { return _failed; }

  bool Handshake() {
    for (;;) {
      const int rc = SSL_accept(_ssl);
      if (rc == 1) return true;
      if (!WaitFor(SSL_get_error(_ssl, rc), _deadline)) return false;
    }
  }

  bool is_readable() const override { return (_ssl && SSL_pending(_ssl) > 0) || Poll(POLLIN, 0); }
  bool is_writable() const override {
    return Poll(POLLOUT, static_cast<int>(_limits.writeTimeout.count()));
  }

  ssize_t read(char* ptr, size_t size) override {
    const int chunk = static_cast<int>(std::min<size_t>(size, INT_MAX));
    for (;;) {
      if (_ssl) {
        const int n = SSL_read(_ssl, ptr, chunk);
        if (n > 0) return n;
        const int error = SSL_get_error(_ssl, n);
        if (error == SSL_ERROR_ZERO_RETURN) return 0;
        if (!WaitFor(error, _deadline)) return -1;
        continue;
      }
      const ssize_t n = ::recv(_sock, ptr, size, 0);
      if (n >= 0) return n;
      if (errno == EINTR) continue;
      if ((errno != EAGAIN && errno != EWOULDBLOCK) || !Wait(POLLIN, _deadline)) return -1;
    }
  }

  ssize_t write(const char* ptr, size_t size) override {
    const auto until = Clock::now() + _limits.writeTimeout;
    size_t done = 0;
    while (done < size) {
      if (_ssl) {
        const int n = SSL_write(_ssl, ptr + done, static_cast<int>(std::min<size_t>(size - done, INT_MAX)));
        if (n > 0) done += static_cast<size_t>(n);
        else if (!WaitFor(SSL_get_error(_ssl, n), until)) return -1;
        continue;
      }
      const ssize_t n = ::send(_sock, ptr + done, size - done, MSG_NOSIGNAL);
      if (n >= 0) done += static_cast<size_t>(n);
      else if (errno != EINTR && ((errno != EAGAIN && errno != EWOULDBLOCK) || !Wait(POLLOUT, until))) return -1;
    }
    return static_cast<ssize_t>(size);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { Endpoint(_sock, true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Endpoint(_sock, false, ip, port); }
  socket_t socket() const override { return _sock; }

 private:
  bool Poll(short events, int timeoutMs) const {
    pollfd p{_sock, events, 0};
    return ::poll(&p, 1, timeoutMs) > 0;
  }

  // Waits for the socket to be ready for events until `until`; false at the deadline, on a
  // socket error or when the server stops.
  bool Wait(short events, Clock::time_point until) const {
    for (;;) {
      if (_stopping()) return false;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      if (left <= 0) return false;
      pollfd p{_sock, events, 0};
      const int rc = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 200)));
      if (rc > 0) return true;
      if (rc < 0 && errno != EINTR) return false;
    }
  }

  // The wait a TLS call asked for; false for errors that end the connection.
  bool WaitFor(int sslError, Clock::time_point until) {
    if (sslError == SSL_ERROR_WANT_READ) return Wait(POLLIN, until);
    if (sslError == SSL_ERROR_WANT_WRITE) return Wait(POLLOUT, until);
    _failed = _failed || sslError == SSL_ERROR_SYSCALL || sslError == SSL_ERROR_SSL;
    ERR_clear_error();
    return false;
  }

  int _sock;
  SSL* _ssl;
  const GuardedServer::Limits& _limits;
  std::function<bool()> _stopping;
  Clock::time_point _deadline = Clock::now();
  bool _failed = false;
};

// Why a file cannot be opened for reading; empty when it can.
std::string CannotOpen(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::strerror(errno);
  std::fclose(file);
  return "";
}

// OpenSSL's reason for the failure it queued first (the cause; later entries say where it
// surfaced). Empties the queue.
std::string TlsReason() {
  const char* reason = ERR_reason_error_string(ERR_peek_error());
  ERR_clear_error();
  return reason ? reason : "unknown error";
}

}  // namespace

struct GuardedServer::TlsContext {
  std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> ctx{SSL_CTX_new(TLS_server_method()), &SSL_CTX_free};

  // Throws engine::IOError saying which file is wrong and why.
  TlsContext(const std::string& certFile, const std::string& keyFile) {
    if (!ctx || SSL_CTX_set_min_proto_version(ctx.get(), TLS1_2_VERSION) != 1)
      throw engine::IOError("cannot set up TLS: " + TlsReason());
    if (const std::string why = CannotOpen(certFile); !why.empty())
      throw engine::IOError("cannot read the certificate '" + certFile + "': " + why);
    if (SSL_CTX_use_certificate_chain_file(ctx.get(), certFile.c_str()) != 1)
      throw engine::IOError("cannot read the certificate '" + certFile + "': it is not a PEM certificate (" +
                            TlsReason() + ")");
    if (const std::string why = CannotOpen(keyFile); !why.empty())
      throw engine::IOError("cannot read the key '" + keyFile + "': " + why);
    std::unique_ptr<BIO, decltype(&BIO_free)> file(BIO_new_file(keyFile.c_str(), "r"), &BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        file ? PEM_read_bio_PrivateKey(file.get(), nullptr, nullptr, nullptr) : nullptr, &EVP_PKEY_free);
    if (!key)
      throw engine::IOError("cannot read the key '" + keyFile + "': it is not a PEM private key (" + TlsReason() + ")");
    if (SSL_CTX_use_PrivateKey(ctx.get(), key.get()) != 1 || SSL_CTX_check_private_key(ctx.get()) != 1) {
      ERR_clear_error();
      throw engine::IOError("the key '" + keyFile + "' does not belong to the certificate '" + certFile + "'");
    }
    SSL_CTX_set_mode(ctx.get(), SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  }
};

GuardedServer::GuardedServer(Limits limits, const std::string& certFile, const std::string& keyFile)
    : _limits(limits) {
  if (!certFile.empty() || !keyFile.empty()) _tls = std::make_unique<TlsContext>(certFile, keyFile);
  // SO_REUSEADDR alone: a restarted server binds past its old connections' TIME_WAIT, but a
  // second server cannot take a port that one listens on.
  set_socket_options([](socket_t sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  const auto threads = static_cast<std::size_t>(_limits.maxConnections) + 16;
  new_task_queue = [threads] { return new ThreadPerConnection(threads); };
}

GuardedServer::~GuardedServer() = default;

int GuardedServer::Bind(const std::string& host, int port) {
  const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
  if (bound > 0) ::listen(svr_sock_, SOMAXCONN);
  return bound > 0 ? bound : -1;
}

bool GuardedServer::Admit(const std::string& address) {
  std::lock_guard<std::mutex> lock(_mutex);
  int& mine = _perAddress[address];
  if (mine >= _limits.maxPerAddress || _connections >= _limits.maxConnections) {
    if (mine == 0) _perAddress.erase(address);
    return false;
  }
  ++mine;
  ++_connections;
  return true;
}

void GuardedServer::Leave(const std::string& address) {
  std::lock_guard<std::mutex> lock(_mutex);
  if (--_perAddress[address] == 0) _perAddress.erase(address);
  --_connections;
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
  ::fcntl(sock, F_SETFL, ::fcntl(sock, F_GETFL) | O_NONBLOCK);
  // An answer goes out in several writes (head, body): without this the body would wait for the
  // client's delayed acknowledgement of the head (some 40 ms).
  int yes = 1;
  ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  const std::string address = PeerAddress(sock);
  bool served = false;
  if (!Admit(address)) {
    if (!_tls) {
      static constexpr char kBusy[] = "HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
      [[maybe_unused]] const ssize_t sent = ::send(sock, kBusy, sizeof kBusy - 1, MSG_NOSIGNAL);
    }
  } else {
    std::unique_ptr<SSL, decltype(&SSL_free)> ssl(_tls ? SSL_new(_tls->ctx.get()) : nullptr, &SSL_free);
    if (ssl) SSL_set_fd(ssl.get(), sock);
    Connection connection(sock, ssl.get(), _limits, [this] { return svr_sock_ == INVALID_SOCKET; });
    connection.StartRequest();
    served = !_tls || (ssl && connection.Handshake());
    for (int n = 0; served && n < _limits.maxRequestsPerConnection; ++n) {
      if (n > 0) connection.StartRequest();
      const bool stopping = svr_sock_ == INVALID_SOCKET;
      if (stopping || !connection.WaitForRequest()) break;
      bool closed = false;
      if (!process_request(connection, n + 1 == _limits.maxRequestsPerConnection, closed, nullptr) || closed) break;
    }
    if (ssl && served && !connection.Failed() && SSL_shutdown(ssl.get()) < 0) ERR_clear_error();
    Leave(address);
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return served;
}

}  // namespace server
