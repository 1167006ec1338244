#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Text that came from a file or a player cannot start a line of its own in the log.
TEST(Log, ControlCharactersAreEscapedSoEachMessageStaysOneLine) {
  LogCapture log;
  Log::Warning("Resources: unknown key \"a\nError: forged\"\r\t\x7F");
  Log::Info("plain 叩首");
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Resources: unknown key \"a\\x0aError: forged\"\\x0d\\x09\\x7f",
                                                   "plain 叩首"}));
}

}  // namespace
}  // namespace engine
