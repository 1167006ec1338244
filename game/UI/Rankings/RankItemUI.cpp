/*
 * Fills one leaderboard row, choosing between a medal and a place number by rank.
 */
#include "UI/Rankings/RankItemUI.h"

#include <cstdint>

#include "engine/core/GameObject.h"

namespace UI::Rankings {

void RankItemUI::Setup(bool isUser, int rank, const std::optional<std::string>& nicknameTxt, const std::string& scoreTxt,
                       const std::optional<std::string>& avatarURL) {
  if (nicknameText) {
    nicknameText->richText = false;
    nicknameText->SetText(nicknameTxt.value_or(""));
  }
  if (scoreText) scoreText->SetText(scoreTxt);
  bgImg->SetSprite(isUser ? UserBg : NonUserBg);
  if (avatar) avatar->LoadSpriteFromUri(avatarURL.value_or(""), Quenbrook::UriImage::UriSourceType::Remote);
  // All medals go off first, so a row filled again does not keep its earlier one.
  for (const auto& medal : ImageForRanks)
    if (medal) medal->SetActive(false);
  // With three medals, rank 2 shows the third and rank 3 shows the text 4.
  const bool medalled = rank >= 0 && static_cast<std::size_t>(rank) < ImageForRanks.size();
  if (medalled) {
    if (const auto& medal = ImageForRanks[static_cast<std::size_t>(rank)]) medal->SetActive(true);
  } else {
    // Widened first, so adding 1 to the largest int cannot overflow.
    rankText->SetText(std::to_string(static_cast<std::int64_t>(rank) + 1));
  }
  rankText->SetEnabled(!medalled);
}

}  // namespace UI::Rankings
