// Fuzz target: the readers of the online services' answers (a login, leaderboard results, a
// refusal, the censor's token and verdict) on any text. Each must read or throw, never crash or
// read an undefined value; what they read keeps the ranges they promise.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "services/OnlineAnswers.h"

namespace {

template <class F>
void Either(F read) {
  try {
    read();
  } catch (const std::runtime_error&) {  // PlatformError and the censor's errors
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json answer = services::ParseAnswer(text);
  Either([&] {
    const services::LoginAnswer login = services::ReadLoginAnswer(answer);
    if (login.user.fields.contains("objectId")) std::abort();
  });
  Either([&] {
    for (const services::LeaderboardRow& row : services::ReadResults(answer))
      if (!std::isfinite(row.value)) std::abort();
  });
  for (long status : {0L, 403L, 99999999999L}) services::ReadRefusal(status, answer);
  Either([&] {
    const services::CensorToken token = services::ReadCensorToken(services::ReadCensorReply(200, text, "token"));
    if (token.usableFor.count() < 0 || token.usableFor.count() > INT32_MAX) std::abort();
  });
  Either([&] { services::ReadCensorVerdict(answer); });
  return 0;
}
