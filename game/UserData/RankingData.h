#pragma once
// RankingData: one leaderboard row (place, user, score). Rows are equal when their users are
// (same id); the field names and order are the stored format of the leaderboard cache.
#include <cstddef>
#include <memory>

#include "Common/UserData/UserInfo.h"

namespace UserData {

struct RankingData {
  template <class V>
  void Fields(V& v) {
    v.Public("rank", rank);
    v.Public("userinfo", userinfo);
    v.Public("score", score);
  }

  int rank = 0;
  std::shared_ptr<Common::UserData::UserInfo> userinfo;
  double score = 0;

  bool Equals(const RankingData* other) const {
    if (!other) return false;
    if (other == this) return true;
    if (!userinfo || !other->userinfo) return !userinfo && !other->userinfo;
    return userinfo->Equals(other->userinfo.get());
  }
  std::size_t GetHashCode() const { return userinfo ? userinfo->GetHashCode() : 0; }
};

}  // namespace UserData
