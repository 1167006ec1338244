// GUID identity, catalogue lookup and the definition <-> reference converter.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Item/AssetGUID.h"
#include "Common/Item/PlainData/ItemDataConverter.h"
#include "Common/Item/ScriptableObjects/ItemDatabaseSO.h"
#include "Objects/Items/StringItemDataSo.h"
#include "engine/core/Errors.h"
#include "engine/math/Guid.h"

namespace {

using Common::Item::AssetGUID;
using Common::Item::ScriptableObjects::ItemDatabaseSO;
using Common::Item::ScriptableObjects::ItemDataSO;

// Checks identity from the bottom up: GUID texts first, then the catalogue that searches
// definitions by GUID, then the converter that turns a definition into a saved reference and back.
// A GUID may have a text, an empty text or no text at all, and the cases keep these three apart.
// This helper builds them from an optional, where nullopt gives the GUID without a text.
// Definitions themselves compare by identity, so two that share a GUID are still different.
std::shared_ptr<AssetGUID> Guid(std::optional<std::string> text) {
  return text ? std::make_shared<AssetGUID>(*text) : std::make_shared<AssetGUID>();
}

struct GuidCase {
  const char* name;
  std::optional<std::string> a;
  std::optional<std::string> b;
  bool equal;
};

TEST(AssetGUID, EqualityOfTwoGuidsComparesTextsExactly) {
  const std::vector<GuidCase> cases = {
      {"same text, distinct objects", "3f2b8c1e-9a4d-4e07-b5c6-0d1e2f3a4b5c", "3f2b8c1e-9a4d-4e07-b5c6-0d1e2f3a4b5c", true},
      {"letter case differs", "3f2b8c1e-9a4d-4e07-b5c6-0d1e2f3a4b5c", "3F2B8C1E-9A4D-4E07-B5C6-0D1E2F3A4B5C", false},
      {"different texts", "a", "b", false},
      {"both texts missing", std::nullopt, std::nullopt, true},
      {"missing text against empty text", std::nullopt, "", false},
      {"both empty", "", "", true},
  };
  for (const GuidCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto a = Guid(c.a);
    const auto b = Guid(c.b);
    // Equality must hold in both directions and agree across the member, the static helper and the
    // operator.
    EXPECT_EQ(a->Equals(b), c.equal);
    EXPECT_EQ(b->Equals(a), c.equal);
    EXPECT_EQ(AssetGUID::Equal(a, b), c.equal);
    EXPECT_EQ(*a == *b, c.equal);
  }
}

TEST(AssetGUID, NullGuidsAndTexts) {
  const auto guid = Guid("abc");
  EXPECT_FALSE(guid->Equals(nullptr));
  EXPECT_TRUE(guid->Equals(guid));
  // The static helper accepts null on either side, and two nulls are equal.
  EXPECT_TRUE(AssetGUID::Equal(nullptr, nullptr));
  EXPECT_FALSE(AssetGUID::Equal(guid, nullptr));
  EXPECT_FALSE(AssetGUID::Equal(nullptr, guid));

  EXPECT_TRUE(*guid == "abc");
  EXPECT_FALSE(*guid == "ABC");
  EXPECT_FALSE(AssetGUID() == "");  // a missing text is no text
  EXPECT_EQ(guid->ToString(), "abc");
  EXPECT_EQ(guid->GetHashCode(), Guid("abc")->GetHashCode());
  // Comparing a GUID without a text is allowed, but asking for its text or its hash throws.
  EXPECT_THROW(AssetGUID().ToString(), engine::MissingReferenceError);
  EXPECT_THROW(AssetGUID().GetHashCode(), engine::MissingReferenceError);
}

TEST(AssetGUID, GenerationKeepsAnExistingTextUnlessForced) {
  AssetGUID none;
  EXPECT_FALSE(none.HasGeneratedGUID());
  // An empty text counts as not generated, just like a missing one, so GenerateGUID fills it.
  AssetGUID empty{std::string()};
  EXPECT_FALSE(empty.HasGeneratedGUID());
  empty.GenerateGUID();
  ASSERT_TRUE(empty.HasGeneratedGUID());
  const std::string text = empty.ToString();
  EXPECT_TRUE(engine::Guid::IsValidText(text));
  EXPECT_EQ(text.size(), 36u);
  // The hyphens of the first two groups sit at 8 and 13, so index 14 opens the third group, whose
  // first digit holds the version.
  EXPECT_EQ(text[14], '4');  // version 4

  empty.GenerateGUID();
  EXPECT_EQ(empty.ToString(), text);
  empty.ForceGenerateGUID();
  EXPECT_NE(empty.ToString(), text);
  EXPECT_TRUE(AssetGUID(true).HasGeneratedGUID());
  // A literal is taken as the text, not as "generate one".
  EXPECT_EQ(AssetGUID("11111111-1111-4111-8111-111111111111").ToString(), "11111111-1111-4111-8111-111111111111");
  // make_shared forwards the literal as a char array, which C++ would rather convert to bool than
  // to std::string. Without a constructor that takes such text directly, this would pick the
  // generating one.
  EXPECT_EQ(std::make_shared<AssetGUID>("abc")->ToString(), "abc");
}

// A catalogue whose definitions carry the given GUID texts (nullopt: no GUID record).
struct Catalogue {
  // Filled in step with database->items, so an index names the same definition in both.
  std::vector<std::shared_ptr<ItemDataSO>> owned;
  std::shared_ptr<ItemDatabaseSO> database = std::make_shared<ItemDatabaseSO>();

  explicit Catalogue(const std::vector<std::optional<std::string>>& guids) {
    for (const auto& text : guids) {
      // The size before the push numbers the words: word0, word1 and so on.
      auto word = std::make_shared<Objects::Items::StringItemDataSo>("word" + std::to_string(owned.size()));
      if (text) word->SetAssetGUID(std::make_shared<AssetGUID>(*text));
      owned.push_back(word);
      database->items.emplace_back(word);
    }
  }
};

struct LookupCase {
  const char* name;
  std::vector<std::optional<std::string>> catalogue;
  std::shared_ptr<AssetGUID> query;
  // With the catalogue a, b, b and the query b, the answer is 1 and not 2, because the first match
  // wins.
  int expected;  // index into the catalogue, -1 for none
};

TEST(ItemDatabaseSO, GetItemFindsTheFirstDefinitionWithAnEqualGuid) {
  const std::vector<LookupCase> cases = {
      {"unique match", {"a", "b", "c"}, Guid("b"), 1},
      {"shared GUID: first listed", {"a", "b", "b"}, Guid("b"), 1},
      {"no definition carries it", {"a", "b"}, Guid("z"), -1},
      {"case differs", {"a", "b"}, Guid("B"), -1},
      {"null query: first without a GUID", {"a", std::nullopt, std::nullopt}, nullptr, 1},
      {"null query, every definition has one", {"a", "b"}, nullptr, -1},
      {"empty catalogue", {}, Guid("a"), -1},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Catalogue catalogue(c.catalogue);
    const engine::Ref<ItemDataSO> found = catalogue.database->GetItem(c.query);
    if (c.expected < 0) {
      EXPECT_FALSE(found);
    } else {
      // Compares objects and not GUIDs: with a shared GUID, a GUID check could not tell the first
      // match from the second.
      EXPECT_EQ(found.Get(), catalogue.owned[c.expected].get());
    }
  }
}

TEST(ItemDataSO, DefinitionsEqualOnlyThemselves) {
  const Catalogue catalogue({"a", "a"});
  const engine::Ref<ItemDataSO> first(catalogue.owned[0]);
  const engine::Ref<ItemDataSO> twin(catalogue.owned[1]);  // same GUID, name, category
  EXPECT_TRUE(ItemDataSO::Equal(first, first));
  // A shared GUID does not make two definitions equal.
  EXPECT_FALSE(ItemDataSO::Equal(first, twin));
  EXPECT_FALSE(ItemDataSO::Equal(first, nullptr));
  EXPECT_TRUE(ItemDataSO::Equal(nullptr, nullptr));
  EXPECT_FALSE(first->Equals(nullptr));
}

TEST(ItemDataConverter, RoundTripThroughTheCatalogueGivesTheSameDefinition) {
  const Catalogue catalogue({"a", "b"});
  Common::Item::PlainData::ItemDataConverter converter{engine::Ref<ItemDatabaseSO>(catalogue.database)};
  const engine::Ref<ItemDataSO> b(catalogue.owned[1]);

  const auto reference = converter.ConvertFrom(b);
  EXPECT_EQ(reference->AssetGUID(), b->AssetGUID());  // the definition's own GUID record, shared
  // The way back goes through the catalogue by GUID and must end at the very same object, not at a
  // copy.
  EXPECT_EQ(converter.ConvertFrom(reference).Get(), b.Get());

  // No definition carries "q", so the conversion gives an empty reference and does not throw.
  const auto stranger = std::make_shared<Common::Item::PlainData::ItemData>(Guid("q"));
  EXPECT_FALSE(converter.ConvertFrom(stranger));
}

TEST(ItemCategory, TextFormIsTheAssetNameAndTheTypeName) {
  // The type name in the text form is separated by dots, not by the C++ double colon.
  Common::Item::ScriptableObjects::ItemCategory category("CallMe");
  EXPECT_EQ(category.ToString(), "CallMe (Common.Item.ScriptableObjects.ItemCategory)");
}

}  // namespace
