#pragma once
// RankItemUI: one leaderboard row: place (a medal picture for the first places, else the place
// number), nickname, score and avatar, on the player's or another player's background.
#include <optional>
#include <string>
#include <vector>

#include "Plugins/UriImage/Script/RunTime/UriImage.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace UI::Rankings {

class RankItemUI : public engine::Component {
 public:
  engine::Ref<engine::Label> rankText;
  engine::Ref<engine::Label> nicknameText;  // optional
  engine::Ref<engine::Label> scoreText;     // optional
  engine::Ref<Quenbrook::UriImage::UriImage> avatar;  // optional
  engine::Ref<engine::Image> bgImg;
  engine::Ref<engine::Sprite> NonUserBg;
  engine::Ref<engine::Sprite> UserBg;
  // Entry i is the medal of the place with 0-based rank i.
  std::vector<engine::Ref<engine::GameObject>> ImageForRanks;

  // Nicknames are other players' texts: shown as plain text, never as markup. Only ranks
  // 0..medals-1 select a medal; every other rank (negative ones included) shows rank + 1.
  void Setup(bool isUser, int rank, const std::optional<std::string>& nicknameTxt, const std::string& scoreTxt,
             const std::optional<std::string>& avatarURL);
};

}  // namespace UI::Rankings
