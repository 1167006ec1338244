// The readers of the online services' answers: ranges of every number, nesting, and what a
// malformed answer is refused with.
#include "services/OnlineAnswers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using nlohmann::json;
using services::ParseAnswer;

// The error a reader throws, or "" when it reads.
template <class F>
std::string ErrorOf(F read) {
  try {
    read();
  } catch (const std::exception& e) {
    // Catching the common base lets one helper serve readers that throw PlatformError and those
    // that throw other standard exceptions. The "500 : " in the texts expected below is part of
    // what().
    return e.what();
  }
  return "";
}

// Both arguments are pasted in as raw JSON, so a case can hold a number too big for any C++
// integer, or a quoted one such as "\"3\"".
std::string Results(const std::string& rank, const std::string& value = "5") {
  return R"({"results":[{"rank":)" + rank + R"(,"value":)" + value + R"(,"user":{"objectId":"u","nickname":"n"}}]})";
}

TEST(OnlineAnswers, RanksAreIntegersOfThe64BitRangeAndValuesNumbers) {
  const std::string badRank = "500 : a result row's rank is not an integer in the 64-bit range";
  // The limits are tried from both sides. 9223372036854775808 is one past the largest signed value
  // and still fits an unsigned 64-bit integer, so a plain cast would turn it into a negative rank.
  // 2.0 and 1e2 are whole numbers but written as floating point, and are refused as well.
  const struct {
    std::string rank, value;
    std::int64_t read;
    std::string error;
  } cases[] = {
      {"0", "5", 0, ""},
      {"9223372036854775807", "1e300", INT64_MAX, ""},
      {"-9223372036854775808", "-0.5", INT64_MIN, ""},
      {"9223372036854775808", "5", 0, badRank},
      {"18446744073709551615", "5", 0, badRank},
      {"18446744073709551616", "5", 0, badRank},
      {"-9223372036854775809", "5", 0, badRank},
      {"1e30", "5", 0, badRank},
      {"1.5", "5", 0, badRank},
      {"2.0", "5", 0, badRank},
      {"1e2", "5", 0, badRank},
      {"\"3\"", "5", 0, badRank},
      {"true", "5", 0, badRank},
      {"null", "5", 0, badRank},
      {"3", "\"5\"", 0, "500 : a result row's value is not a number"},
      {"3", "null", 0, "500 : a result row's value is not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank + " " + c.value);
    const json answer = ParseAnswer(Results(c.rank, c.value));
    // Every row is valid JSON, so a refusal below comes from ReadResults and not from the parser.
    ASSERT_FALSE(answer.is_discarded());
    std::vector<services::LeaderboardRow> rows;
    EXPECT_EQ(ErrorOf([&] { rows = services::ReadResults(answer); }), c.error);
    if (c.error.empty()) {
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_EQ(rows[0].rank, c.read);
      EXPECT_EQ(rows[0].user.objectId, "u");
      // The id is taken out into objectId, and only the user's remaining keys end up in fields.
      EXPECT_EQ(rows[0].user.fields, (json{{"nickname", "n"}}));
    }
  }
  // A row without a rank, a user without an id, no results at all.
  EXPECT_EQ(ErrorOf([] { services::ReadResults(ParseAnswer(R"({"results":[{"value":1,"user":{"objectId":"u"}}]})")); }), badRank);
  // A numeric id is refused, not converted to text.
  EXPECT_EQ(ErrorOf([] { services::ReadResults(ParseAnswer(R"({"results":[{"rank":1,"value":1,"user":{"objectId":7}}]})")); }),
            "500 : the user in the answer has no object id");
  EXPECT_EQ(ErrorOf([] { services::ReadResults(ParseAnswer(R"({"results":{}})")); }), "500 : the answer has no results");
}

TEST(OnlineAnswers, NestingIsBoundedSoNoAnswerCanExhaustTheStack) {
  // Builds the given number of arrays inside one another, placed within the user object, which
  // itself lies within the answer.
  const auto nested = [](int depth) {
    return R"({"sessionToken":"s","user":{"objectId":"u","deep":)" + std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']') + "}}";
  };
  // The answer's own object and the user's take two levels.
  const json fits = ParseAnswer(nested(services::kMaxAnswerDepth - 2));
  // With those two levels this answer is exactly kMaxAnswerDepth deep and still read; one more
  // array, as in the check further down, makes it discarded.
  ASSERT_FALSE(fits.is_discarded());
  EXPECT_EQ(services::ReadLoginAnswer(fits).user.objectId, "u");
  EXPECT_TRUE(ParseAnswer(nested(services::kMaxAnswerDepth - 1)).is_discarded());
  // Deep enough that copying the field (as reading the user does) would overflow the stack.
  EXPECT_TRUE(ParseAnswer(nested(1000000)).is_discarded());
  // Text that breaks off gives the same discarded value as text nested too deep, so callers have
  // one condition to test.
  EXPECT_TRUE(ParseAnswer("{\"sessionToken\":").is_discarded());
}

TEST(OnlineAnswers, ARefusalKeepsItsCodeOnlyWhenItIsA32BitInteger) {
  // 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits, so the HTTP status takes its
  // place. An error that is not text gives way to "HTTP 403" in the same way. The last status does
  // not fit the code either: the code becomes 500 while the message keeps the full number.
  const struct {
    long status;
    std::string body;
    int code;
    std::string message;
  } cases[] = {
      {403, R"({"code":1001,"error":"wrong client"})", 1001, "wrong client"},
      {403, R"({"code":4294967297,"error":7})", 403, "HTTP 403"},
      {404, R"({"code":1.5})", 404, "HTTP 404"},
      {502, "<html>", 502, "HTTP 502"},
      {99999999999, "{}", 500, "HTTP 99999999999"},
  };
  for (const auto& c : cases) {
    // For "<html>" ParseAnswer has nothing to return but a discarded value, so ReadRefusal must
    // cope with one and build the error from the status alone.
    const services::PlatformError e = services::ReadRefusal(c.status, ParseAnswer(c.body));
    EXPECT_EQ(e.code(), c.code) << c.body;
    EXPECT_EQ(e.message(), c.message) << c.body;
  }
}

TEST(OnlineAnswers, CensorTokenLifetimesAndVerdictTypesAreRangeChecked) {
  // The usable time is the lifetime less 60 seconds: 7200 gives 7140. A missing lifetime counts as
  // 3600 and gives 3540, and 30 gives 0, not -30. Lifetimes that are negative, above 2147483647 or
  // not numbers are refused.
  const struct {
    std::string body;
    long usable;  // seconds, or -1: refused
  } tokens[] = {
      {R"({"access_token":"t","expires_in":7200})", 7140},
      {R"({"access_token":"t"})", 3540},
      {R"({"access_token":"t","expires_in":30})", 0},
      {R"({"access_token":"t","expires_in":2147483647})", 2147483587},
      {R"({"access_token":"t","expires_in":-9223372036854775808})", -1},
      {R"({"access_token":"t","expires_in":2147483648})", -1},
      {R"({"access_token":"t","expires_in":9.2e18})", -1},
      {R"({"access_token":"t","expires_in":"1h"})", -1},
      {R"({"expires_in":60})", -1},
  };
  for (const auto& t : tokens) {
    SCOPED_TRACE(t.body);
    // Stays -1 when either reader throws; no accepted lifetime yields a negative number, so the
    // two cannot be confused.
    long usable = -1;
    try {
      usable = static_cast<long>(services::ReadCensorToken(services::ReadCensorReply(200, t.body, "censor token request"))
                                     .usableFor.count());
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(usable, t.usable);
  }

  // A conclusion may be text, a number, which is turned into text, or null, which leaves it unset;
  // an array is refused. 4294967297 cut to 32 bits would read as 1, the type the first row pairs
  // with 合规, so the range has to be checked before narrowing.
  const struct {
    std::string body;
    std::string error;
    int type;
    std::optional<std::string> conclusion;
  } verdicts[] = {
      {R"({"conclusion":"合规","conclusionType":1})", "", 1, "合规"},
      {R"({"conclusion":3,"conclusionType":-2147483648})", "", INT32_MIN, "3"},
      {R"({"conclusion":null,"conclusionType":2})", "", 2, std::nullopt},
      {R"({"conclusionType":4294967297})", "the censor answer has no integer conclusionType", 0, {}},
      {R"({"conclusionType":1.0})", "the censor answer has no integer conclusionType", 0, {}},
      {R"({"conclusion":["a"],"conclusionType":1})", "the censor answer's conclusion is not text", 0, {}},
      {R"([1])", "the censor answer is not an object", 0, {}},
  };
  for (const auto& v : verdicts) {
    SCOPED_TRACE(v.body);
    services::CensorVerdict verdict;
    EXPECT_EQ(ErrorOf([&] { verdict = services::ReadCensorVerdict(ParseAnswer(v.body)); }), v.error);
    // After a refusal the verdict was never assigned, so its fields are compared only for rows
    // that read.
    if (v.error.empty()) {
      EXPECT_EQ(verdict.conclusionType, v.type);
      EXPECT_EQ(verdict.conclusion, v.conclusion);
    }
  }
  // Status 200 is not enough: an error_code in the body refuses the reply, with error_msg as the
  // reason. Without one, a failing status is reported by its number, as the next check shows. The
  // third argument opens the message in both cases.
  EXPECT_EQ(ErrorOf([] { services::ReadCensorReply(200, R"({"error_code":18,"error_msg":"QPS"})", "censor check"); }),
            "censor check refused: QPS");
  EXPECT_EQ(ErrorOf([] { services::ReadCensorReply(503, "{}", "censor check"); }), "censor check refused: HTTP 503");
}

}  // namespace
