#pragma once
// TLS for the tests of plovinar-server: a key and a certificate made at test time, an https
// exchange that trusts that certificate, and a raw TLS connection for exchanges no HTTP client
// makes (pipelined requests, a client that leaves before its answer).
#include <chrono>
#include <memory>
#include <string>

#include "services/Http.h"
#include "support/RawConnection.h"

namespace test_support {

// PEM files of a P-256 key and a self-signed certificate, valid from an hour ago for a day.
struct TestCertificate {
  std::string certFile;
  std::string keyFile;
};
// Writes "<name>.pem" and "<name>.key" into folder; the certificate is for the host names and
// addresses of hosts, in the form of a subjectAltName ("DNS:...", "IP:...", comma-separated).
TestCertificate MakeTestCertificate(const std::string& folder, const std::string& name,
                                    const std::string& hosts = "IP:127.0.0.1,DNS:localhost");

// The request under the game's transfer rules (services::ConfigureTransfer: certificates and
// host names checked) with caFile as the only trusted certificate. Throws services::HttpError.
services::HttpResponse FetchTrusting(const services::HttpRequest& request, const std::string& caFile);

// A TLS connection from a loopback source address; the handshake is done by the constructor
// (the server's certificate is not checked: that is the HTTP client's part). Ending it closes
// the socket without a TLS close, as a client that goes away does.
class TlsConnection {
 public:
  TlsConnection(const std::string& from, int port);
  ~TlsConnection();
  TlsConnection(const TlsConnection&) = delete;
  TlsConnection& operator=(const TlsConnection&) = delete;

  bool Ready() const { return _ready; }
  bool Send(const std::string& bytes);
  // What arrives within the wait, up to the server's close (closed is set then).
  std::string Receive(std::chrono::milliseconds wait, bool* closed = nullptr);

 private:
  struct Handles;
  RawConnection _tcp;
  std::unique_ptr<Handles> _tls;
  bool _ready = false;
};

}  // namespace test_support
