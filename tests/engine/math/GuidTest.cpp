/*
 * Checks that generated GUID text has the version 4 form and does not repeat, and that IsValidText
 * judges length, hyphen positions and hex digits but not the version.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/math/Guid.h"

namespace engine {
namespace {

TEST(GuidTest, NewGuidTextIsLowerCaseVersion4Rfc4122) {
  std::set<std::string> seen;
  for (int i = 0; i < 500; ++i) {
    const std::string g = Guid::NewGuidText();
    ASSERT_EQ(g.size(), 36u) << g;
    ASSERT_TRUE(Guid::IsValidText(g)) << g;
    for (char c : g) ASSERT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << g;
    // Counting the hyphens, the groups start at 0, 9, 14, 19 and 24, so index 14 opens the third
    // group and 19 the fourth.
    EXPECT_EQ(g[14], '4') << g;  // version nibble
    EXPECT_NE(std::string("89ab").find(g[19]), std::string::npos) << g;  // variant 10xx
    seen.insert(g);
  }
  EXPECT_EQ(seen.size(), 500u);
}

TEST(GuidTest, IsValidTextChecksShape) {
  struct Case {
    const char* text;
    bool valid;
  };
  // Upper case passes although NewGuidText writes lower case, and the all-zero text passes
  // although its version nibble is 0.
  const Case cases[] = {
      {"3f2b8c1e-9a4d-4e07-b5c6-0d1e2f3a4b5c", true},
      {"3F2B8C1E-9A4D-4E07-B5C6-0D1E2F3A4B5C", true},
      {"00000000-0000-0000-0000-000000000000", true},
      {"3f2b8c1e-9a4d-4e07-b5c6-0d1e2f3a4b5", false},
      {"3f2b8c1e-9a4d-4e07-b5c6-0d1e2f3a4b5cd", false},
      {"3f2b8c1e9-a4d-4e07-b5c6-0d1e2f3a4b5c", false},
      {"3f2b8c1e-9a4d-4e07-b5c6-0d1e2f3a4b5g", false},
      {"{f2b8c1e-9a4d-4e07-b5c6-0d1e2f3a4b5}", false},
      {"3f2b8c1e 9a4d 4e07 b5c6 0d1e2f3a4b5c", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Guid::IsValidText(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace engine
