#pragma once
// PlayerPrefsPlayerDataManager<T>: the preference store. Each public field of the record is one
// preference named exactly after the field (no prefix; the file name is ignored), so every
// record type stored this way shares one flat key space. Fields are visited own first (statics
// included), then the inherited ones (engine::FieldOrder::OwnFirst); serialised private fields
// are not stored.
//  - SaveData calls SaveValue for every field: int, float and text values are stored, values of
//    any other type (bool, list, nested record, a missing text) are not; every call flushes the
//    preferences, so a record with n fields causes n flushes.
//  - LoadData makes a new record (a record type without a construction without arguments makes
//    it throw engine::NotImplementedError) and sets each field from LoadValue: the stored int,
//    float or text, or 0, 0.0 and "" when the key is absent; a field of any other type is reset
//    to its value-initialised state (empty list, null shared record, a by-value record's
//    defaults, false, 0). It returns the record even when nothing was ever saved.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "Common/Player/PlayerDataManager.h"
#include "engine/core/Errors.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/PlayerPrefs.h"

namespace Common::Player {

template <class T>
class PlayerPrefsPlayerDataManager : public PlayerDataManager<T> {
 public:
  void SaveData(const T& data, const std::string&) override {
    Saver saver{*this};
    engine::VisitFields(const_cast<T&>(data), saver, engine::FieldOrder::OwnFirst);
  }

  std::shared_ptr<T> LoadData(const std::string&) override {
    if constexpr (std::is_default_constructible_v<T>) {
      auto record = std::make_shared<T>();
      Loader loader{*this};
      engine::VisitFields(*record, loader, engine::FieldOrder::OwnFirst);
      return record;
    } else {
      throw engine::NotImplementedError("PlayerPrefsPlayerDataManager: the record type has no construction without arguments");
    }
  }

  // The preference key of a field: its name, unchanged.
  std::string GetKey(const std::string& name) const { return name; }

  // Stores an int, float or text value under key (other types store nothing), then flushes.
  template <class V>
  void SaveValue(const std::string& key, const V& value) {
    if constexpr (std::is_same_v<V, int>) {
      engine::PlayerPrefs::SetInt(key, value);
    } else if constexpr (std::is_same_v<V, float>) {
      engine::PlayerPrefs::SetFloat(key, value);
    } else if constexpr (std::is_same_v<V, std::string>) {
      engine::PlayerPrefs::SetString(key, value);
    } else if constexpr (std::is_same_v<V, std::optional<std::string>>) {
      if (value) engine::PlayerPrefs::SetString(key, *value);
    }
    engine::PlayerPrefs::Save();
  }

  // The value for a field of type V: the stored int, float or text (0, 0.0 or "" when absent);
  // the empty value for any other type.
  template <class V>
  V LoadValue(const std::string& key) const {
    if constexpr (std::is_same_v<V, int>) {
      return engine::PlayerPrefs::GetInt(key, 0);
    } else if constexpr (std::is_same_v<V, float>) {
      return engine::PlayerPrefs::GetFloat(key, 0.0f);
    } else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::optional<std::string>>) {
      return V(engine::PlayerPrefs::GetString(key, ""));
    } else {
      return V{};
    }
  }

 private:
  struct Saver {
    PlayerPrefsPlayerDataManager& store;
    template <class M>
    void Public(std::string_view name, const M& member) {
      store.SaveValue(std::string(name), member);
    }
    template <class M>
    void Static(std::string_view name, const M& member) {
      store.SaveValue(std::string(name), member);
    }
    template <class M>
    void Serialized(std::string_view, const M&) {}
  };
  struct Loader {
    const PlayerPrefsPlayerDataManager& store;
    template <class M>
    void Public(std::string_view name, M& member) {
      member = store.template LoadValue<M>(std::string(name));
    }
    template <class M>
    void Static(std::string_view name, M& member) {
      member = store.template LoadValue<M>(std::string(name));
    }
    template <class M>
    void Serialized(std::string_view, M&) {}
  };
};

}  // namespace Common::Player
