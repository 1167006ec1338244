#pragma once
// UserInfo: a platform user as the game knows it (the logged-in player, every leaderboard row).
// The identity is the object id: two UserInfo with the same id are the same user whatever their
// nicknames. The field names and order are part of the leaderboard cache's stored format.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Common::UserData {

enum class UserType : std::int32_t { Account = 0, Anonymous = 1, Offline = 2 };

class UserInfo {
 public:
  template <class V>
  void Fields(V& v) {
    v.Public("id", id);
    v.Public("nickName", nickName);
    v.Public("type", type);
    v.Public("avatarURL", avatarURL);
  }

  std::optional<std::string> id;
  std::optional<std::string> nickName;
  UserType type = UserType::Account;
  std::optional<std::string> avatarURL;

  // Same id (two missing ids are equal); a null other is not equal.
  bool Equals(const UserInfo* other) const { return other && id == other->id; }
  std::size_t GetHashCode() const;
};

}  // namespace Common::UserData
