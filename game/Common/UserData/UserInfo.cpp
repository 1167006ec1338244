/*
 * Hashes a user by id alone, in step with Equals; a missing id gives 0.
 */
#include "Common/UserData/UserInfo.h"

#include <functional>

namespace Common::UserData {

std::size_t UserInfo::GetHashCode() const { return id ? std::hash<std::string>{}(*id) : 0; }

}  // namespace Common::UserData
