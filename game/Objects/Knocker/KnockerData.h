#pragma once
// KnockerData: one knocker's saved record (initialised flag, name, coin chance per knock), one
// entry of the player record's knocker list: {"isInitialized":b,"name":"...","probabilityToGenCoin":f}.
// A knocker holds its record by shared_ptr, the same object the manager hands out for saving.
#include <memory>
#include <optional>
#include <string>

class KnockerData {
 public:
  // The name a new player's knocker starts with.
  static inline const std::string DefaultName = "小可爱";

  KnockerData() = default;
  KnockerData(bool isInitialized_, std::optional<std::string> name_, float probabilityToGenCoin_)
      : isInitialized(isInitialized_), name(std::move(name_)), probabilityToGenCoin(probabilityToGenCoin_) {}

  // A named, initialised record with the default coin chance: a new player's knocker, which
  // therefore never asks for a name.
  static std::shared_ptr<KnockerData> CreateDefault() {
    return std::make_shared<KnockerData>(true, DefaultName, 0.5f);
  }

  template <class V>
  void Fields(V& v) {
    v.Public("isInitialized", isInitialized);
    v.Public("name", name);
    v.Public("probabilityToGenCoin", probabilityToGenCoin);
  }

  bool isInitialized = false;
  std::optional<std::string> name;
  float probabilityToGenCoin = 0.5f;
};
