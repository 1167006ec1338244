#pragma once
// Small records for the record-store tests.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Player/PlayerData.h"

namespace record_store_test {

struct Nested {
  template <class V>
  void Fields(V& v) {
    v.Public("level", level);
  }
  int level = 4;
};

// One int, one float, one text and one list field, with defaults that differ from the
// preference store's empty values.
struct MixedData : Common::Player::PlayerData {
  using Base = Common::Player::PlayerData;
  template <class V>
  void Fields(V& v) {
    v.Public("coins", coins);
    v.Public("speed", speed);
    v.Public("name", name);
    v.Public("words", words);
  }
  int coins = 9;
  float speed = 2.5f;
  std::string name = "default";
  std::vector<std::string> words{"默认"};
};

}  // namespace record_store_test
