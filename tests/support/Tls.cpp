/*
 * Makes throwaway server certificates with OpenSSL, runs one https exchange with libcurl and
 * drives a TLS client connection directly over a RawConnection's socket. MakeTestCertificate
 * writes a PEM pair whose certFile can serve as FetchTrusting's caFile. TlsConnection handshakes
 * once, in its constructor; if that fails, Send returns false and Receive returns an empty string
 * at once. OpenSSL keeps its errors in a per-thread queue, so the connection's calls clear it
 * behind them and later ones do not read stale errors.
 */
#include "support/Tls.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <atomic>
#include <cstdio>

namespace test_support {
namespace {

template <typename T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Freer<X509, X509_free>>;
using File = std::unique_ptr<BIO, Freer<BIO, BIO_free_all>>;

// The certificate stands as both issuer and subject because it signs itself. X509_add_ext stores a
// copy, so ext is freed here whether or not it was added; freeing null is harmless.
bool AddExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  const bool added = ext && X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return added;
}

}  // namespace

TestCertificate MakeTestCertificate(const std::string& folder, const std::string& name, const std::string& hosts) {
  static std::atomic<long> serial{1};
  const TestCertificate files{folder + "/" + name + ".pem", folder + "/" + name + ".key"};
  Key key(EVP_EC_gen("P-256"));
  Certificate cert(X509_new());
  X509* c = cert.get();
  // X.509 versions count from zero: 2 means v3, the version that allows extensions.
  bool made = key && c && X509_set_version(c, 2) == 1 && ASN1_INTEGER_set(X509_get_serialNumber(c), serial++) == 1 &&
              X509_gmtime_adj(X509_getm_notBefore(c), -3600) && X509_gmtime_adj(X509_getm_notAfter(c), 86400) &&
              X509_set_pubkey(c, key.get()) == 1;
  if (made) {
    X509_NAME* subject = X509_get_subject_name(c);
    const auto* common = reinterpret_cast<const unsigned char*>("plovinar test");
    // Signing comes last because the signature covers every field set before it. X509_sign returns
    // the signature's length, hence the test for > 0 instead of == 1.
    made = X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, common, -1, -1, 0) == 1 &&
           X509_set_issuer_name(c, subject) == 1 && AddExtension(c, NID_subject_alt_name, hosts.c_str()) &&
           AddExtension(c, NID_basic_constraints, "critical,CA:FALSE") &&
           AddExtension(c, NID_ext_key_usage, "serverAuth") && X509_sign(c, key.get(), EVP_sha256()) > 0;
  }
  // If a step above failed, neither file is opened, and the null handles lead to the test failure
  // below. The paths are returned even then.
  File certOut(made ? BIO_new_file(files.certFile.c_str(), "w") : nullptr);
  File keyOut(made ? BIO_new_file(files.keyFile.c_str(), "w") : nullptr);
  if (!certOut || !keyOut || PEM_write_bio_X509(certOut.get(), cert.get()) != 1 ||
      PEM_write_bio_PrivateKey(keyOut.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
    ADD_FAILURE() << "cannot make the test certificate " << files.certFile;
  return files;
}

services::HttpResponse FetchTrusting(const services::HttpRequest& request, const std::string& caFile) {
  services::GlobalInit();
  std::unique_ptr<CURL, Freer<CURL, curl_easy_cleanup>> curl(curl_easy_init());
  CURL* c = curl.get();
  services::HttpLimits limits;
  limits.timeoutMs = 5000;
  services::HttpResponse response;
  // The sink points into response.body, so response must outlive the transfer.
  services::CappedBody sink{&response.body, limits.maxBytes};
  services::ConfigureTransfer(c, limits);
  curl_easy_setopt(c, CURLOPT_CAINFO, caFile.c_str());
  // Without this, curl could also accept authorities from its built-in certificate directory.
  curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &services::CappedAppend);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  if (!request.body.empty()) {
    // Curl keeps only this pointer, so request.body must stay unchanged until the transfer ends.
    // The explicit size lets a body contain zero bytes.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.c_str());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  }
  curl_slist* headers = nullptr;
  if (!request.contentType.empty()) headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
  for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  const CURLcode rc = curl_easy_perform(c);
  // Curl does not copy the list, so it is freed only after the transfer, yet before the throw that
  // would skip it.
  curl_slist_free_all(headers);
  if (rc != CURLE_OK) throw services::TransferError(rc, sink.tooLarge);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
  return response;
}

struct TlsConnection::Handles {
  std::unique_ptr<SSL_CTX, Freer<SSL_CTX, SSL_CTX_free>> ctx{SSL_CTX_new(TLS_client_method())};
  std::unique_ptr<SSL, Freer<SSL, SSL_free>> ssl;
};

TlsConnection::TlsConnection(const std::string& from, int port) : _tcp(from, port), _tls(std::make_unique<Handles>()) {
  if (!_tcp.Connected() || !_tls->ctx) return;
  // A blocking socket whose reads and writes give up after 5 s, so that a test cannot hang here.
  const timeval limit{5, 0};
  ::setsockopt(_tcp.Fd(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  ::setsockopt(_tcp.Fd(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  // A record without data makes a read return (and the wait go on) instead of blocking for more.
  SSL_CTX_clear_mode(_tls->ctx.get(), SSL_MODE_AUTO_RETRY);
  // SSL_new copies the context's mode, so the mode has to be changed before this call.
  _tls->ssl.reset(SSL_new(_tls->ctx.get()));
  _ready = _tls->ssl && SSL_set_fd(_tls->ssl.get(), _tcp.Fd()) == 1 && SSL_connect(_tls->ssl.get()) == 1;
  ERR_clear_error();
}

// Defined here because deleting Handles needs its complete type.
TlsConnection::~TlsConnection() = default;

bool TlsConnection::Send(const std::string& bytes) {
  const bool sent = _ready && SSL_write(_tls->ssl.get(), bytes.data(), static_cast<int>(bytes.size())) ==
                                  static_cast<int>(bytes.size());
  ERR_clear_error();
  return sent;
}

std::string TlsConnection::Receive(std::chrono::milliseconds wait, bool* closed) {
  std::string got;
  const auto until = std::chrono::steady_clock::now() + wait;
  if (closed) *closed = false;
  while (_ready) {
    // Poll sees only the socket, not bytes OpenSSL has already decrypted. After 4096 bytes of a
    // 10000-byte record are read, 5904 remain pending and are taken without polling.
    if (SSL_pending(_tls->ssl.get()) == 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      pollfd p{_tcp.Fd(), POLLIN, 0};
      if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    }
    char buffer[4096];
    const int n = SSL_read(_tls->ssl.get(), buffer, sizeof buffer);
    if (n <= 0) {
      // SSL_get_error consults the error queue, so it must run before the queue is cleared.
      const int error = SSL_get_error(_tls->ssl.get(), n);
      ERR_clear_error();
      if (error == SSL_ERROR_WANT_READ) continue;  // a record without data (a session ticket)
      if (closed) *closed = true;  // a TLS close, or the socket's end
      break;
    }
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return got;
}

}  // namespace test_support
