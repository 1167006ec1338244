#pragma once
// GuardedServer: the HTTP listener of plovinar-server, an httplib::Server whose connections are
// served under limits that keep slow or greedy clients from holding the others off:
//  - every connection has a thread of its own (threads are reused, and end after a minute
//    idle), so a client that trickles holds only its own;
//  - a request's head and body must arrive within the request deadline, counted from the
//    moment the server starts waiting for it (an idle kept-alive connection is closed then);
//  - connections are capped per client address and in total; one over a cap is answered 503
//    and closed at once (over TLS: closed);
//  - with a certificate and key, connections speak TLS (the handshake within the deadline too).
// The listening socket takes bursts of connections and refuses to share its port (no SO_REUSEPORT), so a second server on a port
// in use fails to start.
#include <httplib.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace server {

class GuardedServer : public httplib::Server {
 public:
  struct Limits {
    std::chrono::milliseconds requestDeadline{10000};
    std::chrono::milliseconds writeTimeout{5000};
    int maxPerAddress = 16;
    int maxConnections = 512;
    int maxRequestsPerConnection = 100;
  };

  // With certFile and keyFile set, serves TLS; throws engine::IOError saying which file cannot be
  // read or that the key does not belong to the certificate.
  GuardedServer(Limits limits, const std::string& certFile, const std::string& keyFile);
  ~GuardedServer() override;

  bool Tls() const { return _tls != nullptr; }
  // Binds host:port (0: any free port) with a listen backlog for bursts of connections (the
  // library's own is 5, so a burst would have clients wait for their connect to be retried).
  // Returns the port, or -1.
  int Bind(const std::string& host, int port);

 private:
  bool process_and_close_socket(socket_t sock) override;
  // Counts a connection from address; false when a cap is reached (nothing counted then).
  bool Admit(const std::string& address);
  void Leave(const std::string& address);

  struct TlsContext;
  Limits _limits;
  std::unique_ptr<TlsContext> _tls;
  std::mutex _mutex;
  std::map<std::string, int> _perAddress;
  int _connections = 0;
};

}  // namespace server
