#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(Utf8, IllFormedSequencesBecomeOneReplacementEach) {
  const std::string r = "\xEF\xBF\xBD";
  struct Case {
    std::string text;
    std::string valid;
  };
  const Case cases[] = {
      {"plain 叩首 \xF0\x9F\x98\x80", "plain 叩首 \xF0\x9F\x98\x80"},  // well-formed: unchanged
      {"Jos\xE9", "Jos" + r},                                         // Latin-1
      {"\xC0\xAF", r + r},                                            // overlong '/'
      {"\xE0\x80\xAF", r + r + r},                                    // overlong, three bytes
      {"\xED\xA0\x80", r + r + r},                                    // a surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},                            // above U+10FFFF
      {"\xE5\x8F", r},                                                // cut short at the end
      {"\xE5\x8F" "a", r + "a"},                                      // cut short before ASCII
      {"\x80\xBF", r + r},                                            // lone continuation bytes
      {"\xF0\x9F\x98" "\xF0\x9F\x98\x80", r + "\xF0\x9F\x98\x80"},   // a maximal subpart, then a whole one
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8::Valid(c.text), c.valid);
    EXPECT_EQ(Utf8::IsValid(c.text), c.text == c.valid);
    EXPECT_TRUE(Utf8::IsValid(Utf8::Valid(c.text)));
  }
}

}  // namespace
}  // namespace engine
