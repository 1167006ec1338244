// The player's inventory: knock phrases from the equipped words and their defaults, the
// player's own words (added, saved, restored in order) and the caches following every change.
#include "Player/PlayerData/MyInventoryController.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/Inventory/InventoryDataConverter.h"
#include "engine/math/Random.h"
#include "engine/storage/JsonRecord.h"
#include "game/Common/Shop/EconomyTestScene.h"

namespace {

using namespace economy_test;
using Player::PlayerData::MyInventoryController;
using Player::PlayerData::MyInventoryData;

// One engine with a player object whose inventory knows the two word categories.
struct WordWorld {
  // Members are built in declaration order, so the engine must stay first: the player and its
  // three components come from its scene. It is also destroyed last.
  engine::Engine engine;
  TestCatalogue catalogue;
  std::shared_ptr<IntEventChannelSO> coinChange = std::make_shared<IntEventChannelSO>("CoinChangeChannel");
  engine::GameObject* player = engine.ActiveScene().CreateGameObject("PlayerController");
  CurrencyController* wallet = player->AddComponent<CurrencyController>();
  ShopController* shop = player->AddComponent<ShopController>();
  MyInventoryController* inventory = player->AddComponent<MyInventoryController>();
  // One entry per add or remove event, the display name followed by "+" or "-", in the order
  // raised.
  std::vector<std::string> announced;

  // The wallet is initialised before the shop that receives a reference to it. The inventory is
  // left uninitialised, so a test can also look at its state before Init.
  WordWorld() {
    inventory->callMeCategory = engine::Ref<ItemCategory>(catalogue.callMe);
    inventory->sentenceCategory = engine::Ref<ItemCategory>(catalogue.sentence);
    wallet->Init(std::make_shared<CurrencyData>(0, 0), engine::Ref<IntEventChannelSO>(coinChange), nullptr);
    shop->Init(std::make_shared<ShopData>(), engine::Ref<CurrencyController>(wallet),
               engine::Ref<ItemDatabaseSO>(catalogue.database));
    // A fixed seed makes the phrase counts the same on every run.
    engine::Random::InitState(7);
  }

  void Init(const std::shared_ptr<MyInventoryData>& data) {
    inventory->Init(data, engine::Ref<CurrencyController>(wallet), engine::Ref<ShopController>(shop),
                    engine::Ref<ItemDatabaseSO>(catalogue.database));
    // Subscribed after the inventory's own Init, so entries restored from the data are never
    // recorded and announced starts empty in every test.
    inventory->ItemRemovedOrAddedEvent.AddKeyed(this, [this](std::shared_ptr<InventoryItemController> w, bool added) {
      announced.push_back(w->GetDisplayName() + (added ? "+" : "-"));
    });
  }
  void Init(std::vector<std::shared_ptr<InventoryItemData>> owned) {
    Init(std::make_shared<MyInventoryData>(std::move(owned)));
  }

  // The saved record as the player-data manager writes it.
  std::shared_ptr<MyInventoryData> Save() {
    // The record is put together from two sources: the converter supplies the catalogue entries as
    // items, and the player's own words are added separately from GetCustomData.
    auto record = std::make_shared<MyInventoryData>(
        Common::Inventory::InventoryDataConverter(engine::Ref<ItemDatabaseSO>(catalogue.database))
            .ConvertFrom(engine::Ref<Common::Inventory::InventoryDataObject>(inventory->GetData()))
            ->items);
    record->customStringItemDatas = inventory->GetCustomData();
    return record;
  }

  // Returns the first entry with that display name, or null if there is none, so a test should not
  // own two words with the same text.
  std::shared_ptr<InventoryItemController> Entry(const std::string& name) const {
    for (const auto& w : *inventory->items())
      if (w->GetDisplayName() == name) return w;
    return nullptr;
  }

  // Shows order and equipped state in one comparison: an equipped 老板 reads "老板*", an unequipped
  // one "老板".
  std::vector<std::string> StoreOrder() const {
    std::vector<std::string> out;
    for (const auto& w : *inventory->items()) out.push_back(w->GetDisplayName() + (w->isEquipped() ? "*" : ""));
    return out;
  }

  // Counts n phrases by text. An unexpected phrase adds a key of its own, so checking the map's
  // size catches it.
  std::map<std::string, int> Draw(int n) {
    std::map<std::string, int> seen;
    for (int i = 0; i < n; ++i) ++seen[inventory->GetPhrase()];
    return seen;
  }
};

TEST(WordInventory, PhrasesComeFromTheEquippedWordsOrTheDefaults) {
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<InventoryItemData>> owned;
    std::vector<std::string> phrases;  // every phrase that may appear
  };
  // A phrase is the call-me word, a comma and the sentence. Each half falls back to its default
  // separately: with only 恭喜发财 equipped the call-me half is still 大爷.
  const std::vector<Case> cases = {
      {"nothing equipped", {Owned(kLaoban, 1, false)}, {"大爷,我爱您"}},
      {"one call-me word", {Owned(kLaoban, 1, true)}, {"老板,我爱您"}},
      {"a sentence only", {Owned(kGongxi, 1, true)}, {"大爷,恭喜发财"}},
      {"two call-me words", {Owned(kLaoban, 1, true), Owned(kDaxia, 1, true), Owned(kGongxi, 1, true)},
       {"老板,恭喜发财", "大侠,恭喜发财"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world per case reseeds the generator, so no case depends on the draws of the one
    // before.
    WordWorld w;
    w.Init(c.owned);
    const auto seen = w.Draw(400);
    // Together with the lookup of each phrase below, an equal size proves that nothing outside the
    // list was drawn.
    ASSERT_EQ(seen.size(), c.phrases.size());
    for (const std::string& phrase : c.phrases) {
      ASSERT_TRUE(seen.count(phrase)) << phrase;
      // Equal chances: each of n phrases near 400 / n.
      EXPECT_NEAR(seen.at(phrase), 400 / static_cast<int>(c.phrases.size()), 50) << phrase;
    }
  }
}

TEST(WordInventory, CallMeIsDrawnBeforeTheSentence) {
  WordWorld w;
  // No sentence is equipped here, so the two added below are the only ones in the cache. Both
  // lists then have two entries, matching Range(0, 2), whose upper bound is exclusive.
  w.Init({Owned(kLaoban, 1, true), Owned(kDaxia, 1, true)});
  w.inventory->AddNewCustomStringSentence("早安");
  w.inventory->AddNewCustomStringSentence("晚安");
  // Same seed: the first draw of the range picks the call-me word, the second the sentence.
  for (std::uint32_t seed = 1; seed < 6; ++seed) {
    engine::Random::InitState(seed);
    const int first = engine::Random::Range(0, 2);
    const int second = engine::Random::Range(0, 2);
    // Seeding again rewinds the generator, so GetPhrase sees the same two draws as above. Draws of
    // 0 then 1 must give 老板,晚安; taking the sentence first would give 大侠,早安.
    engine::Random::InitState(seed);
    const std::string expected = std::string(first == 0 ? "老板" : "大侠") + "," + (second == 0 ? "早安" : "晚安");
    EXPECT_EQ(w.inventory->GetPhrase(), expected) << seed;
  }
}

TEST(WordInventory, EquipChangesReachTheNextPhrase) {
  WordWorld w;
  w.Init({Owned(kGongxi, 1, true)});
  EXPECT_EQ(w.inventory->GetPhrase(), "大爷,恭喜发财");
  // A click toggles the equipped state. The test never calls CachePhrase itself, so the click has
  // to refresh the cache.
  w.inventory->OnItemClicked(w.Entry("恭喜发财"));  // unequip the last sentence
  EXPECT_EQ(w.inventory->GetPhrase(), "大爷,我爱您");
  w.inventory->OnItemClicked(w.Entry("恭喜发财"));
  EXPECT_EQ(w.inventory->GetPhrase(), "大爷,恭喜发财");
}

TEST(WordInventory, PhraseDefaultsAndFallbacks) {
  WordWorld w;
  // Before Init the caches are empty: the defaults are used, nothing is read past a list.
  EXPECT_EQ(w.inventory->GetPhrase(), "大爷,我爱您");
  // Takes effect at once, because with empty caches the default is read directly.
  w.inventory->defaultCallMe = "";
  EXPECT_EQ(w.inventory->GetPhrase(), "我爱您");
  // The vector type is spelled out because a bare {} could equally initialise the shared_ptr
  // overload.
  w.Init(std::vector<std::shared_ptr<InventoryItemData>>{});
  EXPECT_EQ(w.inventory->cachedCallMe(), std::vector<std::string>{""});
  EXPECT_EQ(w.inventory->GetPhrase(), "我爱您");
  w.inventory->defaultSentence = "新年好";
  // After Init the cache itself holds the defaults, so it is rebuilt before the new sentence is
  // expected.
  w.inventory->CachePhrase();
  EXPECT_EQ(w.inventory->GetPhrase(), "新年好");
}

TEST(WordInventory, NewOwnWordIsEquippedAnnouncedAndSaved) {
  WordWorld w;
  // 老板 is owned but not equipped, so the new word must be the only cached call-me entry.
  w.Init({Owned(kLaoban, 1, false)});
  w.inventory->AddNewCustomStringCallMe("少侠");
  EXPECT_EQ(w.announced, std::vector<std::string>{"少侠+"});
  const auto word = w.Entry("少侠");
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(word->Count(), 1);
  EXPECT_TRUE(word->isEquipped());
  EXPECT_EQ(w.inventory->cachedCallMe(), std::vector<std::string>{"少侠"});
  EXPECT_EQ(w.inventory->GetPhrase(), "少侠,我爱您");

  const auto saved = w.Save();
  ASSERT_EQ(saved->items.size(), 1u);  // the catalogue entry only
  // Compares the whole text, which pins key names, key order and the category's saved form. The
  // last literal needs the J delimiter because the category text contains a parenthesis followed
  // by a quote, which would end a plain raw string.
  EXPECT_EQ(engine::JsonRecord::ToJson(*saved),
            R"({"items":[{"_assetGuid":{"assetGUID":")" + std::string(kLaoban) +
                R"("},"_isEquipped":false,"_count":1}],"customStringItemDatas":[{"_assetGuid":{"assetGUID":""},)"
                R"J("_isEquipped":true,"_count":1,"textContent":"少侠","itemCategory":"CallMe (Common.Item.ScriptableObjects.ItemCategory)"}]})J");
}

TEST(WordInventory, OwnWordsSurviveSaveAndLoadTwiceBeforeTheCatalogueEntries) {
  std::string saved;
  {
    // The inner scope destroys this world before loading starts, so only the JSON text carries
    // over.
    WordWorld w;
    w.Init({Owned(kLaoban, 1, true), Owned(kGongxi, 2, false)});
    w.inventory->AddNewCustomStringSentence("身体健康");
    w.inventory->AddNewCustomStringCallMe("师父");
    // Leaves one own word unequipped and one equipped, so a flag lost or reset on the way would
    // show in the order check.
    w.inventory->OnItemClicked(w.Entry("身体健康"));  // unequipped before saving
    saved = engine::JsonRecord::ToJson(*w.Save());
  }
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    WordWorld w;
    const auto record = std::make_shared<MyInventoryData>();
    engine::JsonRecord::FromJsonOverwrite(saved, *record);
    w.Init(record);
    // Own words first (in saved order), then the catalogue entries.
    EXPECT_EQ(w.StoreOrder(), (std::vector<std::string>{"身体健康", "师父*", "老板*", "恭喜发财"}));
    // Each world builds its own catalogue, so the category must be found again from the saved
    // text.
    EXPECT_EQ(w.Entry("身体健康")->GetCategory(), engine::Ref<ItemCategory>(w.catalogue.sentence));
    EXPECT_EQ(w.Entry("身体健康")->Count(), 1);
    EXPECT_EQ(w.inventory->cachedCallMe(), (std::vector<std::string>{"师父", "老板"}));
    // Both owned sentences were saved unequipped, so the cache falls back to the default.
    EXPECT_EQ(w.inventory->cachedSentences(), std::vector<std::string>{"我爱您"});
    // Saving again writes the same record.
    const std::string again = engine::JsonRecord::ToJson(*w.Save());
    EXPECT_EQ(again, saved);
    // The second round loads what the first one wrote.
    saved = again;
  }
}

TEST(WordInventory, OwnWordWithAnUnknownCategoryStaysButJoinsNoPhrase) {
  WordWorld w;
  auto data = std::make_shared<MyInventoryData>();
  // Built by hand, since the two add methods would give the word a known category.
  auto word = std::make_shared<Common::Inventory::PlainData::CustomStringItemData>();
  word->textContent = "阿猫";
  word->itemCategory = "Gone (Common.Item.ScriptableObjects.ItemCategory)";
  // Equipped on purpose: only the unmatched category can then keep it out of the phrase.
  word->SetIsEquipped(true);
  data->customStringItemDatas.push_back(word);
  w.Init(data);
  ASSERT_NE(w.Entry("阿猫"), nullptr);
  EXPECT_FALSE(w.Entry("阿猫")->GetCategory());
  EXPECT_EQ(w.inventory->GetPhrase(), "大爷,我爱您");
  // Saved back with an empty category text, which again matches nothing.
  ASSERT_EQ(w.inventory->GetCustomData().size(), 1u);
  // The "?" tells a missing category text from an empty one.
  EXPECT_EQ(w.inventory->GetCustomData()[0]->itemCategory.value_or("?"), "");
}

}  // namespace
