#pragma once
// Random (version 4) GUID texts: 36 characters, lower-case hex in 8-4-4-4-12 groups, e.g.
// "3f2b8c1e-9a4d-4e07-b5c6-0d1e2f3a4b5c". Drawn from a per-thread generator seeded from
// std::random_device, independent of Random's seedable source.
#include <string>
#include <string_view>

namespace engine {

class Guid {
 public:
  static std::string NewGuidText();
  // True for any 8-4-4-4-12 hex text (either case, any version).
  static bool IsValidText(std::string_view text);
};

}  // namespace engine
