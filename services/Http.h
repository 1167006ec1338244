#pragma once
// Http: blocking HTTP exchanges over libcurl, for worker threads (never the main thread's frame).
//
// Every exchange is bounded: only http and https (any case) are spoken, redirects (when allowed)
// only to those, a connect and a total time-out, a cap on the answer's size; certificates and
// host names are checked. A transport failure (refused, timed out, too big, bad protocol) throws
// HttpError; any HTTP status is an answer.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"

namespace services {

// A transfer that failed: the connection, its time, its size or its protocol.
class HttpError : public engine::IOError {
 public:
  enum class Kind { Refused, TimedOut, TooLarge, Protocol, Other };
  HttpError(Kind kind, const std::string& what) : engine::IOError(what), _kind(kind) {}
  Kind kind() const { return _kind; }

 private:
  Kind _kind;
};

using Fields = std::vector<std::pair<std::string, std::string>>;

struct HttpLimits {
  long connectTimeoutMs = 3000;
  long timeoutMs = 10000;
  std::size_t maxBytes = 2 * 1024 * 1024;
  bool followRedirects = false;
  int maxRedirects = 5;
};

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  Fields headers;
  // Sent form-encoded (application/x-www-form-urlencoded) when not empty; else body is sent as is
  // with contentType.
  Fields form;
  std::string body;
  std::string contentType;
};

struct HttpResponse {
  long status = 0;
  std::string body;
  std::string contentType;
};

HttpResponse HttpFetch(const HttpRequest& request, const HttpLimits& limits);

// name=value pairs joined by '&', each part percent-encoded by libcurl.
std::string FormEncode(const Fields& fields);
// One query or path component, percent-encoded.
std::string UrlEscape(const std::string& text);

// True when the address's scheme is http or https, in any case.
bool IsWebUrl(const std::string& url);
// True when the address names 127.0.0.0/8, ::1 or localhost.
bool IsLoopbackUrl(const std::string& url);
// For the game's own services: https anywhere, plain http only on loopback. Throws HttpError
// (Protocol) naming the rule otherwise.
void CheckServiceUrl(const std::string& url);

// ---------------------------------------------------------------------------------------------
// Shared by the transfers of this layer (HttpFetch, ImageFetcher)

void GlobalInit();
// A body collected up to maxBytes; tooLarge is set (and the transfer aborted) past it.
struct CappedBody {
  std::string* body;
  std::size_t maxBytes;
  bool tooLarge = false;
};
// libcurl write callback over a CappedBody.
std::size_t CappedAppend(char* data, std::size_t size, std::size_t count, void* user);
// Sets the protocol, redirect, time-out, size and certificate rules on a libcurl easy handle.
void ConfigureTransfer(void* curlEasy, const HttpLimits& limits);
// The error for a failed transfer's libcurl code.
HttpError TransferError(int curlCode, bool tooLarge);

}  // namespace services
