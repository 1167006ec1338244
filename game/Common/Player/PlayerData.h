#pragma once
// PlayerData: the common base of every record a record store can hold. It has no fields and
// adds nothing to a record's JSON text. Records list their fields for engine::JsonRecord:
//
//   struct GameFeaturesData : Common::Player::PlayerData {
//     using Base = Common::Player::PlayerData;
//     template <class V> void Fields(V& v) { v.Public("unlockedFeatures", unlockedFeatures); }
//     std::vector<std::string> unlockedFeatures;
//   };
namespace Common::Player {

class PlayerData {
 public:
  virtual ~PlayerData() = 0;
  template <class V>
  void Fields(V&) {}
};

inline PlayerData::~PlayerData() = default;

}  // namespace Common::Player
