#pragma once
// PlatformClient: the game's road to the platform service. Sdk() is the process-wide service
// chosen from the settings at first use: HttpPlatformSdk when a server address is set (with the
// account key in "account.json" of the data folder), else the embedded LocalPlatformSdk on
// "platform.db" of the data folder. Call runs one blocking SDK call on a worker thread and
// completes on the main thread, dropped when the token's owner is gone; the SDK's queued log
// lines are delivered after every call.
#include <functional>
#include <memory>

#include "engine/core/MainThreadDispatcher.h"
#include "services/PlatformSdk.h"
#include "services/SdkLog.h"

namespace services {

struct Settings;

class PlatformClient {
 public:
  // Main thread. The service, made from Settings::Load() when none is set.
  static std::shared_ptr<PlatformSdk> Sdk();
  // Makes the service from these settings unless one is already set (by hand, or from the
  // settings for the current data folder).
  static void Initialize(const Settings& settings);
  // Replaces the service (null: chosen again from the settings at the next use).
  static void SetSdk(std::shared_ptr<PlatformSdk> sdk);

  template <class T>
  static engine::Task<T> Call(engine::LifetimeToken token, std::function<T(PlatformSdk&)> call) {
    std::shared_ptr<PlatformSdk> sdk = Sdk();
    engine::Task<T> inner = engine::MainThreadDispatcher::Get().Run<T>(
        std::move(token), [sdk, call = std::move(call)]() { return call(*sdk); });
    return FlushAfter<T>(std::move(inner));
  }

 private:
  template <class T>
  static engine::Task<T> FlushAfter(engine::Task<T> inner) {
    std::exception_ptr error;
    try {
      if constexpr (std::is_void_v<T>) {
        co_await inner;
        SdkLog::Flush();
        co_return;
      } else {
        T value = co_await inner;
        SdkLog::Flush();
        co_return value;
      }
    } catch (...) {
      error = std::current_exception();
    }
    SdkLog::Flush();
    std::rethrow_exception(error);
  }
};

}  // namespace services
