#pragma once
// A fixture for the online parts: an engine, a scripted platform server on loopback spoken to
// through the HTTP platform client, and a log capture from which toasts and lines are read.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "services/HttpPlatformSdk.h"
#include "services/PlatformClient.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace online_test {

class OnlineTest : public ::testing::Test {
 protected:
  // What the scripted server answers to a login.
  int loginStatus = 200;
  std::string loginBody =
      R"({"sessionToken":"s1","user":{"objectId":"me","nickname":"小明","avatar":"https://127.0.0.1:1/a.png"}})";

  // The bodies of the logins the server got.
  std::vector<std::string> loginRequests;

  OnlineTest() {
    server.Post("/api/login", [this](const test_support::LoopbackRequest& req, test_support::LoopbackResponse& res) {
      std::lock_guard<std::mutex> lock(mutex);
      loginRequests.push_back(req.body);
      res.status = loginStatus;
      res.Set(loginBody, "application/json");
    });
  }
  ~OnlineTest() override { services::PlatformClient::SetSdk(nullptr); }

  // Starts the server and points the platform client at it (or at serverUrl when given).
  void StartService(std::string serverUrl = "") {
    server.Start();
    services::HttpLimits limits;
    limits.timeoutMs = 2000;
    services::PlatformClient::SetSdk(std::make_shared<services::HttpPlatformSdk>(services::HttpPlatformSdk::Config{
        serverUrl.empty() ? server.Url() : serverUrl, "client", "token", dir / "account.json", limits}));
  }

  // Steps frames (1/60 s) until done() holds or a bounded number of frames has passed.
  void PumpUntil(const std::function<bool()>& done, int maxFrames = 400) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      engine.Step(1 / 60.f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  void Pump(float seconds) {
    for (float t = 0; t < seconds; t += 1 / 60.f) {
      engine.Step(1 / 60.f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  std::vector<std::string> Info() const { return log.Texts(engine::LogLevel::Info); }
  std::vector<std::string> Errors() const { return log.Texts(engine::LogLevel::Error); }

  std::mutex mutex;
  test_support::TempFolder dir;
  engine::LogCapture log;
  engine::Engine engine;
  test_support::LoopbackServer server;
};

}  // namespace online_test
