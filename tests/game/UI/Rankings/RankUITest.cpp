// The leaderboard screen: rows in list order, medals only for ranks 0..medals-1, the player's
// background, scores clamped and abbreviated, nicknames as plain text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/UI/Rankings/RankScreenKit.h"

namespace {

using UI::Rankings::RankItemUI;
using UI::Rankings::RankUI;
using UserData::RankingData;

// Leaving out nick gives a user without any nickname, which is different from one with an empty
// nickname.
RankingData Row(int rank, const char* id, double score, std::optional<std::string> nick = std::nullopt) {
  RankingData d;
  d.rank = rank;
  d.userinfo = std::make_shared<Common::UserData::UserInfo>();
  d.userinfo->id = id;
  d.userinfo->nickName = std::move(nick);
  d.score = score;
  return d;
}

std::vector<bool> Medals(const RankItemUI& item) {
  std::vector<bool> out;
  for (const auto& m : item.ImageForRanks) out.push_back(m->activeSelf());
  return out;
}

TEST(RankUI, PlacesMedalsBackgroundsAndRebuilds) {
  engine::Engine e;
  auto screen = rank_screen_test::BuildRankScreen(e.ActiveScene(), 3);
  screen->ui->OnOpenRankUI();
  EXPECT_TRUE(screen->ui->gameObject()->activeSelf());
  EXPECT_TRUE(screen->loading->activeSelf());
  // The ranks are out of order on purpose, since rows must keep the order of the list. The last
  // argument is an index into that list, not a rank: 2 selects the row with rank 3, which shows
  // "4" on the player's background, while the row with rank 2 keeps the other background.
  screen->ui->OnDataLoaded({Row(0, "a", 5), Row(2, "b", 4), Row(3, "c", 3), Row(-1, "d", 2), Row(1, "e", 1)}, 2);
  EXPECT_FALSE(screen->loading->activeSelf());
  const auto& rows = screen->ui->Rows();
  ASSERT_EQ(rows.size(), 5u);
  struct Expect {
    std::vector<bool> medals;
    bool rankTextOn;
    std::string rankText;
    bool user;
  } expected[] = {
      {{true, false, false}, false, "", false}, {{false, false, true}, false, "", false},
      {{false, false, false}, true, "4", true},  {{false, false, false}, true, "0", false},
      {{false, true, false}, false, "", false},
  };
  // Ranks 0 to 2 light the medal of the same index and switch the place label off. Other ranks
  // light none and show rank + 1, so 3 gives "4" and -1 gives "0".
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Medals(*rows[i]), expected[i].medals);
    EXPECT_EQ(rows[i]->rankText->enabled(), expected[i].rankTextOn);
    if (expected[i].rankTextOn) {
      EXPECT_EQ(rows[i]->rankText->text(), expected[i].rankText);
    }
    EXPECT_EQ(rows[i]->bgImg->sprite().Get(), expected[i].user ? screen->userBg.get() : screen->otherBg.get());
  }
  // A second load replaces every row; -1 marks none.
  const auto first = rows[0];
  // The row reference was copied beforehand because rows refers to the screen's own list, which
  // this load refills. After one frame the old row is destroyed and the copy tests false.
  screen->ui->OnDataLoaded({Row(0, "x", 1), Row(1, "y", 1)}, -1);
  e.Step(1 / 60.f);
  EXPECT_FALSE(first);
  ASSERT_EQ(screen->ui->Rows().size(), 2u);
  for (const auto& r : screen->ui->Rows()) EXPECT_EQ(r->bgImg->sprite().Get(), screen->otherBg.get());
}

// With no medal pictures even rank 0 falls back to its number, rank + 1. The data is loaded
// without opening the screen first, so loading must work while it is inactive.
TEST(RankUI, WithoutMedalsEveryRowShowsItsPlace) {
  engine::Engine e;
  auto screen = rank_screen_test::BuildRankScreen(e.ActiveScene(), 0);
  screen->ui->OnDataLoaded({Row(0, "a", 5), Row(6, "b", 4)}, -1);
  EXPECT_EQ(screen->ui->Rows()[0]->rankText->text(), "1");
  EXPECT_EQ(screen->ui->Rows()[1]->rankText->text(), "7");
}

TEST(RankUI, ScoresAreClampedTruncatedAndAbbreviated) {
  struct Case {
    double score;
    int asInt;
    std::string shown;
  } cases[] = {
      {999.9, 999, "999"},
      {-2.9, -2, "-2"},
      {12345, 12345, "1.23W"},
      {std::nan(""), 0, "0"},
      {1e300, std::numeric_limits<int>::max(), "21.47亿"},
      {-1e300, std::numeric_limits<int>::min(), "-2147483648"},
      {std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max(), "21.47亿"},
  };
  engine::Engine e;
  auto screen = rank_screen_test::BuildRankScreen(e.ActiveScene(), 0);
  // Truncation goes toward zero, so -2.9 becomes -2 and not -3. NaN becomes 0, and values beyond
  // int stop at its limits. The shown text is cut and not rounded: 12345 / 10000 = 1.2345 gives
  // "1.23W", and 2147483647 / 100000000 gives "21.47亿". The large negative score is written out in
  // full.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    EXPECT_EQ(RankUI::ScoreToInt(c.score), c.asInt);
    screen->ui->OnDataLoaded({Row(0, "a", c.score)}, -1);
    EXPECT_EQ(screen->ui->Rows()[0]->scoreText->text(), c.shown);
  }
}

TEST(RankUI, NicknamesArePlainText) {
  engine::Engine e;
  auto screen = rank_screen_test::BuildRankScreen(e.ActiveScene(), 0);
  screen->ui->OnDataLoaded({Row(0, "a", 1, "<color=red>王</color>{0}"), Row(1, "b", 1)}, -1);
  const auto& nick = screen->ui->Rows()[0]->nicknameText;
  // The markup and the {0} must come through unchanged, and rich text must be off so that the tags
  // are shown as typed. The row without a nickname gets an empty label.
  EXPECT_EQ(nick->text(), "<color=red>王</color>{0}");
  EXPECT_FALSE(nick->richText);
  EXPECT_EQ(screen->ui->Rows()[1]->nicknameText->text(), "");
}

}  // namespace
