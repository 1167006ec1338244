#pragma once
// AssetGUID: the identity of an item definition, a GUID text kept in its own record so that
// several records can share one. Saved as {"assetGUID":"<text>"}; a missing text is saved as "".
//
// A missing text (never set) differs from the empty text "", except in the saved form.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Common::Item {

class AssetGUID {
 public:
  // Without a text, or with a new random one when generateGIUD is set.
  explicit AssetGUID(bool generateGIUD = false);
  // With the given text (authored GUIDs, tests).
  explicit AssetGUID(std::string text);
  // A literal is a text too: without this, AssetGUID("...") would pick the bool constructor
  // (a pointer converts to bool) and make a random GUID.
  explicit AssetGUID(const char* text) : AssetGUID(std::string(text)) {}

  template <class V>
  void Fields(V& v) {
    v.Serialized("assetGUID", assetGUID);
  }

  // Sets a new random GUID text only when the text is missing or empty.
  void GenerateGUID();
  // Always sets a new random GUID text.
  void ForceGenerateGUID();

  const std::optional<std::string>& AssetGUIDString() const { return assetGUID; }
  // True when the text is neither missing nor empty.
  bool HasGeneratedGUID() const;
  // The text; throws MissingReferenceError when it is missing.
  const std::string& ToString() const;

  // False for null, true for the same object, else ordinal equality of the texts (two missing
  // texts are equal; a missing text differs from "").
  bool Equals(const AssetGUID* other) const;
  bool Equals(const std::shared_ptr<AssetGUID>& other) const { return Equals(other.get()); }
  // The equality operator of two possibly missing GUIDs: both null is equal, one null is
  // unequal, else Equals.
  static bool Equal(const AssetGUID* a, const AssetGUID* b);
  static bool Equal(const std::shared_ptr<AssetGUID>& a, const std::shared_ptr<AssetGUID>& b) {
    return Equal(a.get(), b.get());
  }

  // Hash of the text; throws MissingReferenceError when the text is missing.
  std::size_t GetHashCode() const;

  bool operator==(const AssetGUID& other) const { return Equals(&other); }
  // The text compared exactly with text; a missing text equals no text.
  bool operator==(std::string_view text) const { return assetGUID && *assetGUID == text; }

 private:
  std::optional<std::string> assetGUID;
};

}  // namespace Common::Item
