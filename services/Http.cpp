/*
 * Runs one blocking libcurl exchange per HttpFetch call and supplies the address checks, escaping
 * and transfer rules around it. HttpFetch checks the scheme, applies ConfigureTransfer to a fresh
 * handle, gathers the body through Write into a CappedBody and has TransferError turn a failed
 * transfer into an HttpError. The address checks rest on SchemeAndHost, which leaves the parsing
 * to libcurl. No handle outlives its call; what the calls share is libcurl's global set-up, made
 * once by GlobalInit.
 */
#include "services/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace services {

void GlobalInit() {
  static std::once_flag once;
  // The set-up must be complete before other libcurl calls. call_once lets whichever thread comes
  // first do it while the others wait for it to finish.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

namespace {

std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<CappedBody*>(user);
  const std::size_t n = size * count;
  // The body can arrive in many chunks, so the cap is tested against the running total: with
  // maxBytes 10 and 8 bytes held, a chunk of 2 fits and a chunk of 3 is refused whole.
  if (sink->body->size() + n > sink->maxBytes) {
    // libcurl reports the short return below only as a write error, so this flag carries the real
    // cause to TransferError.
    sink->tooLarge = true;
    return 0;  // aborts the transfer
  }
  sink->body->append(data, n);
  return n;
}

std::string Lower(std::string s) {
  // tolower is undefined for negative values other than EOF, hence the unsigned char parameter.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The scheme and host of an address (both empty when it cannot be parsed).
std::pair<std::string, std::string> SchemeAndHost(const std::string& url) {
  GlobalInit();
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), &curl_url_cleanup);
  // The flag lets unknown schemes parse, so callers can see such a scheme and refuse it instead of
  // getting an empty pair.
  if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return {};
  auto part = [&u](CURLUPart which) {
    char* text = nullptr;
    std::string out;
    if (curl_url_get(u.get(), which, &text, 0) == CURLUE_OK && text) out = text;
    curl_free(text);
    return out;
  };
  return {Lower(part(CURLUPART_SCHEME)), Lower(part(CURLUPART_HOST))};
}

}  // namespace

bool IsWebUrl(const std::string& url) {
  const auto scheme = SchemeAndHost(url).first;
  return scheme == "http" || scheme == "https";
}

bool IsLoopbackUrl(const std::string& url) {
  const auto host = SchemeAndHost(url).second;
  return host == "localhost" || host == "[::1]" || host == "::1" || host.rfind("127.", 0) == 0;
}

void CheckServiceUrl(const std::string& url) {
  const auto [scheme, host] = SchemeAndHost(url);
  if (scheme == "https") return;
  if (scheme == "http" && IsLoopbackUrl(url)) return;
  // An address that cannot be parsed has an empty scheme and ends here too.
  throw HttpError(HttpError::Kind::Protocol,
                  scheme == "http" ? "plain http is refused except on loopback" : "only https addresses are allowed");
}

std::string UrlEscape(const std::string& text) {
  GlobalInit();
  char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  std::string out = escaped ? escaped : "";
  curl_free(escaped);
  return out;
}

// Escaping each part before joining keeps separators inside values apart from the real ones: a =
// "1 2" and b = "x&y" give a=1%202&b=x%26y.
std::string FormEncode(const Fields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    out += UrlEscape(name) + "=" + UrlEscape(value);
  }
  return out;
}

void ConfigureTransfer(void* handle, const HttpLimits& limits) {
  CURL* c = static_cast<CURL*>(handle);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, limits.followRedirects ? 1L : 0L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
  // Stops a transfer early when the server announces too large a size; the count in Write covers
  // answers that announce none.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps libcurl from using signals for its time-outs, which does not suit transfers running on
  // several threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
}

HttpError TransferError(int code, bool tooLarge) {
  const auto rc = static_cast<CURLcode>(code);
  using K = HttpError::Kind;
  K kind = K::Other;
  // The flag is tested first because a transfer stopped by Write arrives as a write error, which
  // would otherwise end as Other.
  if (tooLarge || rc == CURLE_FILESIZE_EXCEEDED) kind = K::TooLarge;
  else if (rc == CURLE_OPERATION_TIMEDOUT) kind = K::TimedOut;
  else if (rc == CURLE_COULDNT_CONNECT) kind = K::Refused;
  else if (rc == CURLE_UNSUPPORTED_PROTOCOL || rc == CURLE_TOO_MANY_REDIRECTS) kind = K::Protocol;
  return HttpError(kind, kind == K::TooLarge ? std::string("answer larger than the allowed size")
                                             : std::string(curl_easy_strerror(rc)));
}

std::size_t CappedAppend(char* data, std::size_t size, std::size_t count, void* user) {
  return Write(data, size, count, user);
}

HttpResponse HttpFetch(const HttpRequest& request, const HttpLimits& limits) {
  GlobalInit();
  if (!IsWebUrl(request.url)) throw HttpError(HttpError::Kind::Protocol, "only http and https addresses are fetched");
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) throw HttpError(HttpError::Kind::Other, "cannot start a transfer");
  CURL* c = curl.get();
  HttpResponse response;
  CappedBody sink{&response.body, limits.maxBytes};
  std::string body = request.form.empty() ? request.body : FormEncode(request.form);
  std::string contentType =
      request.form.empty() ? request.contentType : std::string("application/x-www-form-urlencoded");

  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  ConfigureTransfer(c, limits);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Write);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  if (request.method != "GET" || !body.empty()) {
    // libcurl keeps this pointer without copying, so body must live until the transfer ends. A
    // method other than GET sets it even when empty, which sends a body of length zero.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  }
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, &curl_slist_free_all);
  auto addHeader = [&headers](const std::string& line) {
    // Append returns the list's head, or null on failure with the old list intact. Ownership is
    // therefore given up only after success, and released first so that reset does not free nodes
    // still in use.
    curl_slist* next = curl_slist_append(headers.get(), line.c_str());
    if (next) {
      (void)headers.release();
      headers.reset(next);
    }
  };
  if (!contentType.empty()) addHeader("Content-Type: " + contentType);
  for (const auto& [name, value] : request.headers) addHeader(name + ": " + value);
  // An empty value removes the header. libcurl could otherwise announce a larger body with Expect:
  // 100-continue and wait for the server's go-ahead.
  addHeader("Expect:");
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

  const CURLcode rc = curl_easy_perform(c);
  if (rc != CURLE_OK) throw TransferError(rc, sink.tooLarge);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
  // The text belongs to the curl handle, so it is copied into the response before the handle is
  // cleaned up.
  char* type = nullptr;
  if (curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) response.contentType = type;
  return response;
}

}  // namespace services
