/*
 * Checks that content files are read strictly: a wrong kind, an out-of-range number, an unknown
 * member or a missing required one becomes a JsonError that starts with the file name and the
 * place in the document. ReadSample plays the loader and ErrorOf turns its exception into text,
 * which the parameterised test compares with the start of the expected message. The remaining
 * tests cover good values, paths that climb out of a folder, and reading from disk.
 */
#include "engine/storage/ContentReader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Errors.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// Reads {"n":..., "f":..., "s":..., "b":..., "list":[...]} the way a loader would.
void ReadSample(const std::string& text) {
  const ContentReader reader("sample.json", text);
  // Root takes the list of permitted members, and a name outside it is an error. That is what
  // rejects the forged member name in the bad cases.
  const ContentObject top = reader.Root({"n", "f", "s", "b", "list", "inner"});
  // The second argument is what an absent member yields, so a bad case can hold a single member
  // and still reach the check it is meant for.
  top.Int("n", 0);
  top.Float("f", 0.0f);
  top.String("s", "");
  top.Bool("b", false);
  for (const ContentValue& element : top.Array("list", true)) element.Int();
  // Find gives an empty result when the member is absent. Inside the object, x is read without a
  // default, so an empty inner object is an error.
  if (const auto inner = top.Find("inner")) inner->Object({"x"}).Float("x");
}

// Returns an empty string when the text reads without error. Exceptions other than JsonError pass
// through and fail the test.
std::string ErrorOf(const std::string& text) {
  try {
    ReadSample(text);
  } catch (const JsonError& error) {
    return error.what();
  }
  return "";
}

TEST(ContentReader, ReadsWellFormedValues) {
  const ContentReader reader("sample.json", R"({"n":-2147483648,"f":0.25,"s":"词","b":true,"list":[1,2]})");
  const ContentObject top = reader.Root({"n", "f", "s", "b", "list"});
  EXPECT_EQ(top.Int("n"), -2147483648);
  EXPECT_EQ(top.Float("f"), 0.25f);
  EXPECT_EQ(top.String("s"), "词");
  EXPECT_TRUE(top.Bool("b"));
  ASSERT_EQ(top.Array("list").size(), 2u);
  EXPECT_EQ(top.Array("list")[1].Int(), 2);
  EXPECT_EQ(top.Int("missing", 7), 7);
}

struct BadCase {
  const char* text;
  const char* error;  // the error text starts with this
};

class ContentReaderBad : public ::testing::TestWithParam<BadCase> {};

// Every bad value is an error naming the file and the member.
TEST_P(ContentReaderBad, NamesTheFileAndTheMember) {
  const std::string error = ErrorOf(GetParam().text);
  // rfind with start position 0 can match only at the beginning, so this is a prefix test. It lets
  // a case leave off the tail of a message, such as the parser's own wording after "invalid JSON:
  // ".
  EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
}

// The integer cases sit one step outside the 32-bit range on either side: 2147483648 and
// -2147483649. In the forged-name case the newline must come out as \x0a, so a member name cannot
// start a new line in a log.
INSTANTIATE_TEST_SUITE_P(
    Values, ContentReaderBad,
    ::testing::Values(BadCase{R"({"n":18446744073709551615})", "sample.json: n: 18446744073709551615 is not a 32-bit integer"},
                      BadCase{R"({"n":2147483648})", "sample.json: n: 2147483648 is not a 32-bit integer"},
                      BadCase{R"({"n":-2147483649})", "sample.json: n: -2147483649 is not a 32-bit integer"},
                      BadCase{R"({"n":1.5})", "sample.json: n: 1.5 is not a 32-bit integer"},
                      BadCase{R"({"n":"3"})", "sample.json: n: an integer is expected, not the string \"3\""},
                      BadCase{R"({"f":1e39})", "sample.json: f: 1e39 is out of the float range"},
                      BadCase{R"({"f":1e400})", "sample.json: f: 1e400 is out of the float range"},
                      BadCase{R"({"f":-1e400})", "sample.json: f: -1e400 is out of the float range"},
                      BadCase{R"({"f":null})", "sample.json: f: a number is expected, not null"},
                      BadCase{R"({"s":5})", "sample.json: s: a string is expected, not 5"},
                      BadCase{R"({"b":1})", "sample.json: b: true or false is expected, not 1"},
                      BadCase{R"({"list":{}})", "sample.json: list: an array is expected, not an object"},
                      BadCase{R"({"list":[1,"x"]})", "sample.json: list[1]: an integer is expected"},
                      BadCase{R"({"inner":{"x":1,"y":2}})", "sample.json: inner: unknown member \"y\""},
                      BadCase{R"({"inner":{}})", "sample.json: inner: the member \"x\" is missing"},
                      BadCase{"{\"n\\n[error] forged\":1}", "sample.json: the top level: unknown member \"n\\x0a[error] forged\""},
                      BadCase{R"([1])", "sample.json: the top level: an object is expected, not an array"},
                      BadCase{R"({"n":1,})", "sample.json: invalid JSON: "}));

TEST(ContentReader, RefusesPathsLeavingTheFolder) {
  // A path is refused when a whole component is "..", even if it would resolve back inside, and a
  // backslash separates components as a slash does.
  for (const char* path : {"../x.json", "a/../../x.json", "a/..", "..", "a\\..\\b"}) {
    EXPECT_TRUE(ContentReader::EscapesFolder(path)) << path;
    // The type matters: a file that cannot be opened gives IOError, so JsonError shows that the
    // path itself was refused.
    EXPECT_THROW(ContentReader::FromFile(path), JsonError) << path;
  }
  // Dots that are only part of a longer component are fine, as in "a..b" or "...".
  for (const char* path : {"a/b.json", "a..b/c.json", "...", "a/.b"}) EXPECT_FALSE(ContentReader::EscapesFolder(path)) << path;
}

TEST(ContentReader, ReadsAFileAndNamesItInErrors) {
  test_support::TempFolder folder;
  folder.Put("c.json", R"({"n":"x"})");
  const ContentReader reader = ContentReader::FromFile(folder / "c.json");
  try {
    reader.Root({"n"}).Int("n");
    // Reached only if the string was accepted as an integer. Without it the test would pass when
    // nothing is thrown.
    ADD_FAILURE() << "no error";
  } catch (const JsonError& error) {
    EXPECT_EQ(std::string(error.what()).rfind(folder / "c.json: n: ", 0), 0u) << error.what();
  }
  EXPECT_THROW(ContentReader::FromFile(folder / "missing.json"), IOError);
}

}  // namespace
}  // namespace engine
