// The record reader parses with JsonTree; JsonRecord::Parse (nlohmann) stays for other readers.
// These tests hold the two to the same accepted text and the same values read.
#include "engine/storage/JsonTree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/storage/JsonRecord.h"

namespace engine {
namespace {

using namespace std::string_literals;

// The one-byte underlying type gives the enum a range of its own, from -128 to 127, so numbers
// such as 255 and -129 can be tried against it. Reading is not tied to the named values.
enum class Mood : std::int8_t { Calm = 0, Angry = -3 };

struct Leaf {
  template <class V>
  void Fields(V& v) {
    v.Public("n", n);
    v.Public("s", s);
  }
  int n = 1;
  std::string s = "leaf";
};

// One field for each kind of value the reader handles. The defaults are not zero, so a field that
// was left alone looks different from one that was read as 0, false or empty.
struct Sample {
  template <class V>
  void Fields(V& v) {
    v.Public("i", i);
    v.Public("u8", u8);
    v.Public("i64", i64);
    v.Public("u64", u64);
    v.Public("f", f);
    v.Public("d", d);
    v.Public("b", b);
    v.Public("mood", mood);
    v.Public("s", s);
    v.Public("opt", opt);
    v.Public("floats", floats);
    v.Public("leaves", leaves);
    v.Public("shared", shared);
    v.Public("leaf", leaf);
  }
  int i = 7;
  unsigned char u8 = 7;
  long long i64 = 7;
  unsigned long long u64 = 7;
  float f = 7.5f;
  double d = 7.25;
  bool b = true;
  Mood mood = Mood::Angry;
  std::string s = "seven";
  std::optional<std::string> opt;
  std::vector<float> floats = {7};
  std::vector<Leaf> leaves = {Leaf{}};
  // Null at first, so that reading has to create the record.
  std::shared_ptr<Leaf> shared;
  Leaf leaf;
};

// What the record reader makes of text, as the record's JSON, or "error" when it throws.
std::string ReadWithTree(const std::string& text) {
  Sample sample;
  try {
    JsonRecord::FromJsonOverwrite(text, sample);
  } catch (const JsonError& error) {
    // Checked here so that each error met by the comparison tests, including the random ones, is
    // known to carry the common prefix.
    EXPECT_EQ(std::string(error.what()).rfind("invalid JSON", 0), 0u) << error.what();
    return "error";
  }
  // Writing the whole record out turns the comparison of many fields into a comparison of two
  // strings. It also shows a field that changed although the text did not name it.
  return JsonRecord::ToJson(sample);
}

// The same through nlohmann's parser and JsonRecord::ReadValue.
std::string ReadWithNlohmann(const std::string& text) {
  Sample sample;
  try {
    const nlohmann::json json = JsonRecord::Parse(text);
    // The record reader refuses a top level that is not an object, so the same outcome has to be
    // given here for the two results to be comparable.
    if (!json.is_object()) return "error";
    JsonRecord::ReadValue(json, sample);
  } catch (const JsonError&) {
    return "error";
  }
  return JsonRecord::ToJson(sample);
}

// Makes test text fit for a failure message: bytes outside printable ASCII become two hex digits,
// so 0xC3 is shown as \xc3 and a NUL as \x00.
std::string Printable(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // char may be signed. Without the cast, a byte such as 0xC3 would be negative, and the shift
    // below would give a negative index into kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

TEST(JsonTree, RejectsWhatIsNotJsonAndSaysWhere) {
  struct Case {
    std::string text;
    const char* fragment;
  };
  const Case cases[] = {
      {"", "end of text"},
      {"   ", "end of text"},
      {"{\"i\":1", "end of text"},
      {"{\"i\":", "end of text"},
      {"{\"i\"", "':'"},
      {"{\"i\" 1}", "':'"},
      {"{\"i\":1 \"u8\":2}", "',' or '}'"},
      {"{\"i\":1,}", "key"},
      {"{1:2}", "key"},
      {"{\"leaves\":[1,]}", "invalid literal"},
      {"{\"leaves\":[1 2]}", "',' or ']'"},
      {"{\"leaves\":[1}", "',' or ']'"},
      {"{\"s\":\"abc}", "closing quote"},
      {"{\"s\":\"a\nb\"}", "control characters"},
      {"{\"s\":\"a\\x\"}", "after backslash"},
      {"{\"s\":\"a\\u12\"}", "hex digits"},
      {"{\"s\":\"a\\u12g4\"}", "hex digits"},
      {"{\"s\":\"\\ud83d\"}", "surrogate"},
      {"{\"s\":\"\\ud83dx\"}", "surrogate"},
      {"{\"s\":\"\\ud83d\\u0041\"}", "surrogate"},
      {"{\"s\":\"\\ude00\"}", "surrogate"},
      {"{\"s\":\"\xC0\x80\"}", "UTF-8"},          // overlong
      {"{\"s\":\"\xE0\x80\x80\"}", "UTF-8"},      // overlong
      {"{\"s\":\"\xED\xA0\x80\"}", "UTF-8"},      // encoded surrogate
      {"{\"s\":\"\xF4\x90\x80\x80\"}", "UTF-8"},  // beyond U+10FFFF
      {"{\"s\":\"\xF5\x80\x80\x80\"}", "UTF-8"},
      {"{\"s\":\"\x80\"}", "UTF-8"},  // stray continuation byte
      {"{\"s\":\"\xE5\x8F\"}", "UTF-8"},  // sequence cut by the quote
      {"{\"s\":\"\xE5\x8F", "closing quote"},
      {"{\"i\":01}", "',' or '}'"},
      {"{\"i\":1.}", "digit"},
      {"{\"i\":.5}", "invalid literal"},
      {"{\"i\":-}", "digit"},
      {"{\"i\":+1}", "invalid literal"},
      {"{\"i\":1e}", "digit"},
      {"{\"i\":1e+}", "digit"},
      {"{\"b\":tru}", "invalid literal"},
      {"{\"b\":True}", "invalid literal"},
      {"{\"b\":nul}", "invalid literal"},
      {"{'i':1}", "key"},
      {"{\"i\":1}/**/", "after the value"},
      {"{\"i\":1}}", "after the value"},
      {"{}\n {}", "line 2, column 2"},
      {"{\"i\":1,\n\"u8\":x}", "line 2, column 6"},
      {"\xEF\xBB{}", "byte order mark"},
      {" \xEF\xBB\xBF{}", "invalid literal"},
      {"\0{}"s, "end of text"},
      {"{\"leaves\":[1\0]}"s, "',' or ']'"},
      {"{\"d\":1e400}", "number overflow"},
      {"{\"d\":-1.7976931348623159e308}", "line 1, column 6"},
      {"{\"i\":" + std::string(400, '9') + "}", "number overflow"},
      {std::string(100000, '['), "end of text"},
  };
  for (const Case& c : cases) {
    // The reference parser has to refuse the text too. Otherwise the case would describe a
    // difference between the two parsers.
    EXPECT_THROW(JsonRecord::Parse(c.text), JsonError) << "nlohmann accepts " << Printable(c.text);
    Sample sample;
    // Taken before reading, to prove that a syntax error anywhere leaves the record untouched. In
    // {"i":1 "u8":2} the first member is well formed, yet i must still be 7 afterwards.
    const std::string before = JsonRecord::ToJson(sample);
    try {
      JsonRecord::FromJsonOverwrite(c.text, sample);
      ADD_FAILURE() << "no error for " << Printable(c.text);
    } catch (const JsonError& error) {
      const std::string message = error.what();
      EXPECT_EQ(message.rfind("invalid JSON: ", 0), 0u) << message;
      EXPECT_NE(message.find(c.fragment), std::string::npos) << Printable(c.text) << " -> " << message;
    }
    EXPECT_EQ(JsonRecord::ToJson(sample), before) << "record changed by " << Printable(c.text);
  }
}

TEST(JsonTree, ReadsEscapesDuplicatesAndOddButValidText) {
  struct Case {
    std::string text;
    std::string s;  // what the "s" field reads
    int i;
  };
  const Case cases[] = {
      {R"({"s":"\"\\\/\b\f\n\r\t"})", "\"\\/\b\f\n\r\t", 7},
      {R"({"s":"\u0041\u00e9\u53e9\uD83D\uDE00"})", "A\xC3\xA9\xE5\x8F\xA9\xF0\x9F\x98\x80", 7},
      {R"({"s":"a\u0000b"})", "a\0b"s, 7},
      {"{\"s\":\"\xE5\x8F\xA9\xF0\x9F\x98\x80\x7F\"}", "\xE5\x8F\xA9\xF0\x9F\x98\x80\x7F", 7},
      {R"({"\u0073":"escaped key","\u0069":3})", "escaped key", 3},
      {R"({"i":1,"s":"first","i":2})", "first", 2},
      {R"({"i":"not a number","i":1})", "seven", 1},  // the last key wins
      {"\xEF\xBB\xBF {\"i\":4}", "seven", 4},
      {"{\"i\":5}\0trailing bytes after a NUL"s, "seven", 5},
      {" \t\r\n{ \"i\" :\n 6 , \"s\" : \"x\" }\n ", "x", 6},
      {"{\"deep\":" + std::string(50000, '[') + std::string(50000, ']') + ",\"i\":8}", "seven", 8},
  };
  for (const Case& c : cases) {
    Sample sample;
    JsonRecord::FromJsonOverwrite(c.text, sample);
    EXPECT_EQ(sample.s, c.s) << Printable(c.text);
    EXPECT_EQ(sample.i, c.i) << Printable(c.text);
    // The expected values above pin down the tree reader, and this line shows that nlohmann agrees
    // on the whole record.
    EXPECT_EQ(ReadWithTree(c.text), ReadWithNlohmann(c.text)) << Printable(c.text);
  }

  // A repeated nested record is read from its last object only, not merged.
  Sample sample;
  JsonRecord::FromJsonOverwrite(R"({"leaf":{"n":2},"s":"x","leaf":{"s":"last"}})", sample);
  // The first object's n of 2 is dropped, so n keeps the default of 1.
  EXPECT_EQ(sample.leaf.n, 1);
  EXPECT_EQ(sample.leaf.s, "last");
}

TEST(JsonTree, ReadsNumbersAsNlohmannDoes) {
  // Most of these sit on or next to a limit: of the integer types, of the float and double ranges,
  // or of exact representation. For example, 16777217 is 2^24 + 1, the first whole number a float
  // cannot hold, and 9007199254740993 is 2^53 + 1, the same for a double. Others underflow to zero
  // or balance a long mantissa against a large exponent.
  const char* numbers[] = {
      "0", "-0", "0.0", "-0.0", "1", "-1", "255", "256", "-129", "2147483647", "2147483648", "-2147483648",
      "-2147483649", "9223372036854775807", "9223372036854775808", "-9223372036854775808", "-9223372036854775809",
      "18446744073709551615", "18446744073709551616", "100000000000000000000000", "16777217", "9007199254740993",
      "1e2", "1E2", "1e+2", "1.5e-3", "0.1", "7.038531e-26", "-7.038531e-26", "3.4028235e+38", "3.4028236e+38",
      "3.4028237e38", "1e39", "1e-45", "7e-46", "1e-46", "1.7976931348623157e308", "1.7976931348623159e308",
      "1e400", "-1e400", "4.9e-324", "2.4703282292062328e-324", "2.4703282292062327e-324", "-2e-324", "1e-400",
      "0e999999", "0.000001e-330", "123456789012345678901234567890e-340", "0.1000000000000000055511151231257827",
  };
  for (const char* number : numbers) {
    // Every number is tried against every one of these fields, so whether it fits, is rounded or
    // is refused is compared for each target type. No expected values are listed: nlohmann's
    // result is the measure.
    for (const char* key : {"i", "u8", "i64", "u64", "f", "d", "b", "mood", "floats"}) {
      const std::string value = std::string(key) == "floats" ? "[" + std::string(number) + "]" : number;
      const std::string text = "{\"" + std::string(key) + "\":" + value + "}";
      EXPECT_EQ(ReadWithTree(text), ReadWithNlohmann(text)) << text;
    }
  }
}

// Random edits of a valid record text: the tree accepts exactly what nlohmann accepts, and the
// record reads the same.
TEST(JsonTree, MatchesNlohmannOnMutatedText) {
  // Touches all the fields of Sample, escapes, raw UTF-8 and an unknown key, so that a small edit
  // can land in almost any part of the grammar.
  const std::string valid =
      R"({"i":-12,"u8":200,"i64":-9007199254740993,"u64":18446744073709551615,"f":0.1,"d":1e-300,)"
      R"("b":false,"mood":0,"s":"\u53e9\"x\\\n\ud83d\ude00 )"
      "\xE5\x8F\xA9"
      R"(","opt":"o","floats":[1.5,-0,3e38,7.038531e-26],)"
      R"("leaves":[{"n":2,"s":"a"},{"n":-3},{}],"shared":{"n":4,"s":"\/"},"leaf":{"s":"l","n":9},)"
      R"("zz":[null,true,{"k":[]}]})";
  ASSERT_EQ(ReadWithTree(valid), ReadWithNlohmann(valid));
  // Two errors would also compare equal, so the starting text must be shown to read.
  ASSERT_NE(ReadWithTree(valid), "error");

  // Favours bytes that mean something to a JSON parser, along with pieces of UTF-8 sequences. The
  // NUL is added separately because it would end the literal.
  const std::string alphabet = "{}[]:,\"\\u0123456789abcdefDE.-+eEtrunl \n\x80\xC3\xE5\xED\xEF\xBB\xBF\xF0"s + '\0';
  // With a fixed seed the run is repeatable. The engine's output is set by the standard, and a
  // plain remainder is used because the results of the standard distributions may differ between
  // libraries.
  std::mt19937 random(20240611u);
  const auto below = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  int accepted = 0;
  for (int round = 0; round < 10000; ++round) {
    std::string text = valid;
    const int edits = 1 + static_cast<int>(below(3));
    // The check for empty text is needed because an earlier edit can remove everything, and
    // below(0) would divide by zero.
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const std::size_t at = below(text.size());
      const char c = alphabet[below(alphabet.size())];
      switch (below(4)) {
        case 0: text[at] = c; break;
        case 1: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c); break;
        // Removes one to three bytes. Near the end erase takes just what is left, so the count
        // needs no check.
        case 2: text.erase(at, 1 + below(3)); break;
        // Cuts the text off at this point, which may leave it empty.
        default: text.resize(at); break;
      }
    }
    const std::string byTree = ReadWithTree(text);
    EXPECT_EQ(byTree, ReadWithNlohmann(text)) << Printable(text);
    if (byTree != "error") ++accepted;
  }
  // Both outcomes must be exercised for the comparison to mean anything.
  EXPECT_GT(accepted, 500);
  // The bounds are wide: out of 10000 rounds, more than 500 must be accepted and more than 500
  // refused.
  EXPECT_LT(accepted, 9500);
}

}  // namespace
}  // namespace engine
