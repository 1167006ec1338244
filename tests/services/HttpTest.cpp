// Bounded HTTP exchanges against a scripted loopback server.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "services/Http.h"
#include "support/LoopbackServer.h"

namespace {

using services::HttpError;
using services::HttpFetch;
using services::HttpLimits;
using services::HttpRequest;

// Checks which addresses are accepted, that form fields survive encoding, and which error kind
// each failed transfer reports. The tests with a server register its routes, start it and then
// send real requests through HttpFetch. An answer comes back as a result with a status and body,
// while a failed transfer throws HttpError, whose kind is compared.
TEST(Http, AddressRules) {
  struct Case {
    const char* url;
    bool web;
    bool service;
  } cases[] = {
      {"https://example.com/a", true, true},   {"HTTPS://EXAMPLE.com/a", true, true},
      {"HtTp://127.0.0.1:80/x", true, true},   {"http://localhost:9/x", true, true},
      {"http://[::1]:9/x", true, true},        {"http://example.com/a", true, false},
      {"http://10.0.0.2/a", true, false},      {"file:///etc/passwd", false, false},
      {"ftp://example.com/a", false, false},   {"javascript:alert(1)", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // The two rules differ in width: http and https count as web in either letter case, but
    // CheckServiceUrl throws for plain http unless the host is the local machine.
    EXPECT_EQ(services::IsWebUrl(c.url), c.web);
    bool accepted = true;
    try {
      services::CheckServiceUrl(c.url);
    } catch (const HttpError&) {
      accepted = false;
    }
    EXPECT_EQ(accepted, c.service);
  }
}

TEST(Http, FormFieldsArriveWhole) {
  test_support::LoopbackServer server;
  std::string got;
  size_t params = 0;
  server.Post("/echo", [&](const test_support::LoopbackRequest& req, test_support::LoopbackResponse& res) {
    got = req.Param("text");
    params = req.params.size();
    res.Set("ok", "text/plain");
  });
  server.Start();
  // Holds the characters that form encoding itself uses (&, =, + and %) besides a line break and
  // multi-byte text. An unescaped & would split the field in two, which the parameter count of 1
  // rules out.
  const std::string text = "a&b=c\r\nd 中文 😀+%";
  HttpRequest req;
  req.method = "POST";
  req.url = server.Url("/echo");
  req.form = {{"text", text}};
  const auto res = HttpFetch(req, HttpLimits{});
  EXPECT_EQ(res.status, 200);
  EXPECT_EQ(res.body, "ok");
  EXPECT_EQ(got, text);
  EXPECT_EQ(params, 1u);
}

TEST(Http, TransportFailuresAreBoundedAndNamed) {
  test_support::LoopbackServer server;
  server.Get("/slow", [](const test_support::LoopbackRequest&, test_support::LoopbackResponse& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    res.Set("late", "text/plain");
  });
  server.Get("/big", [](const test_support::LoopbackRequest&, test_support::LoopbackResponse& res) {
    // One byte past 2 MiB, 2097153 in all, which must end as TooLarge and not as a shortened body.
    res.Set(std::string(2 * 1024 * 1024 + 1, 'x'), "application/octet-stream");
  });
  server.Get("/tofile", [](const test_support::LoopbackRequest&, test_support::LoopbackResponse& res) {
    res.Redirect("file:///etc/passwd");
  });
  server.Start();
  struct Case {
    std::string url;
    HttpError::Kind kind;
  } cases[] = {
      {server.Url("/slow"), HttpError::Kind::TimedOut},
      {server.Url("/big"), HttpError::Kind::TooLarge},
      {server.Url("/tofile"), HttpError::Kind::Protocol},
      {test_support::ClosedLoopbackUrl() + "/x", HttpError::Kind::Refused},
      {"file:///etc/passwd", HttpError::Kind::Protocol},
  };
  HttpLimits limits;
  // Well below the 400 ms that /slow sleeps, so that case times out. The limit holds for the other
  // cases too: /big must reach its size error within it.
  limits.timeoutMs = 150;
  // Following is switched on so that the redirect's file target is really tried; it must fail with
  // the same kind as that address given directly.
  limits.followRedirects = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    HttpRequest req;
    req.url = c.url;
    try {
      HttpFetch(req, limits);
      // Without this, a call that returned normally would pass its case unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const HttpError& e) {
      EXPECT_EQ(e.kind(), c.kind) << e.what();
    }
  }
}

}  // namespace
