// The stackable entry store: lookups by value equality, counts raised and lowered in place, and
// the announcements of entries entering and leaving the list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/StackableData/StackableMonoBehaviourDB.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"

namespace {

// An entry equal to any other entry with the same key, whatever its count.
struct Token : Common::Item::Interfaces::IStackable {
  // The count is set directly here and not through SetCount, so countWrites starts at 0 for a
  // fresh entry and later counts just the writes made through the interface.
  Token(std::string k, int n) : key(std::move(k)), count(n) {}
  std::string key;
  int count;
  int countWrites = 0;
  engine::Delegate<std::shared_ptr<Token>> DataUpdatedEvent;

  int Count() const override { return count; }
  void SetCount(int value) override {
    count = value;
    ++countWrites;
  }
  // A null other compares unequal instead of being dereferenced. The count is left out on purpose
  // of the comparison: {"b", 9} finds a stored {"b", 1}.
  bool Equals(const std::shared_ptr<Token>& other) const { return other && other->key == key; }
};

// Data-updated hook calls of every store, alive or not.
int g_dataUpdates = 0;

class TokenStore : public Common::StackableData::StackableMonoBehaviourDB<Token> {
 public:
  std::vector<std::pair<std::string, bool>> announced;

  // Fills the store behind AddItem's back: entries go straight into the list, so no announcement
  // is made for them. Each entry must then be passed to ConnectDataUpdated by hand, or its
  // DataUpdatedEvent would not reach the store. The event is cleared at the end, so a test that
  // listens to ItemRemovedOrAddedEvent has to subscribe after Init. The announced record is not
  // cleared here.
  void Init(const std::vector<std::pair<std::string, int>>& entries) {
    SetItems(std::make_shared<ItemList>());
    for (const auto& [key, count] : entries) {
      auto token = std::make_shared<Token>(key, count);
      items()->push_back(token);
      ConnectDataUpdated(token);
    }
    ItemRemovedOrAddedEvent.Clear();
  }
  void NotifyChanged(const std::shared_ptr<Token>& token) { token->DataUpdatedEvent.Invoke(token); }

  std::vector<std::pair<std::string, int>> Contents() const {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& token : *items()) out.emplace_back(token->key, token->count);
    return out;
  }

 protected:
  // The base runs first so that its own forwarding still happens. The tally is a global and not a
  // member because it is read after the store has been destroyed.
  void OnItemDataUpdated(Entry obj) override {
    StackableMonoBehaviourDB::OnItemDataUpdated(obj);
    ++g_dataUpdates;
  }
  // Records the key and direction after the base has done its part, which gives the tests the
  // order and number of announcements without a subscriber.
  void OnItemRemovedOrAdded(Entry obj, bool isAdded) override {
    StackableMonoBehaviourDB::OnItemRemovedOrAdded(obj, isAdded);
    announced.emplace_back(obj->key, isAdded);
  }
};

struct StoreFixture : ::testing::Test {
  // Has to stay above store, whose initialiser uses the engine's active scene; members are
  // initialised in order of declaration. The store pointer does not own the component.
  engine::Engine engine;
  TokenStore* store = engine.ActiveScene().CreateGameObject("Store")->AddComponent<TokenStore>();
};

enum class Op { Add, Remove };

struct OpCase {
  const char* name;
  std::vector<std::pair<std::string, int>> before;
  Op op;
  std::string key;  // the argument: a fresh entry with this key...
  int ownCount;     // ...and this count
  // Kept apart from ownCount because the two are used in different cases. Adding to an equal entry
  // uses the amount: stored 1 plus amount 3 gives 4, and the argument's own 9 is ignored. Adding a
  // new entry appends the argument with its own 1 and ignores the amount 5.
  int amount;
  bool result;
  bool flag;  // isItemNew / isItemRemoved
  std::vector<std::pair<std::string, int>> after;
  std::vector<std::pair<std::string, bool>> announced;
  int argumentCountAfter;
};

using StackableStore = StoreFixture;

TEST_F(StackableStore, AddAndRemoveTable) {
  const std::vector<OpCase> cases = {
      {"add equal raises the stored count", {{"a", 2}, {"b", 1}}, Op::Add, "b", 9, 3, true, false,
       {{"a", 2}, {"b", 4}}, {}, 9},
      {"add new appends with its own count", {{"a", 2}}, Op::Add, "c", 1, 5, true, true, {{"a", 2}, {"c", 1}},
       {{"c", true}}, 1},
      {"add a negative amount lowers and never removes", {{"a", 2}}, Op::Add, "a", 1, -5, true, false, {{"a", -3}},
       {}, 1},
      {"remove the whole count takes the entry out", {{"a", 2}, {"b", 3}}, Op::Remove, "b", 0, 3, true, true,
       {{"a", 2}}, {{"b", false}}, 0},
      {"remove more also takes it out", {{"a", 2}}, Op::Remove, "a", 7, 5, true, true, {}, {{"a", false}}, 7},
      {"remove less lowers the stored count", {{"a", 5}}, Op::Remove, "a", 7, 2, true, false, {{"a", 3}}, {}, 7},
      {"remove an entry not held changes nothing", {{"a", 5}}, Op::Remove, "z", 7, 2, false, false, {{"a", 5}}, {}, 7},
      {"remove lowers the first equal entry only", {{"a", 1}, {"a", 4}}, Op::Remove, "a", 0, 1, true, true, {{"a", 4}},
       {{"a", false}}, 0},
  };
  for (const OpCase& c : cases) {
    SCOPED_TRACE(c.name);
    store->Init(c.before);
    store->announced.clear();
    auto argument = std::make_shared<Token>(c.key, c.ownCount);
    // Starts as the opposite of the expected value, so an operation that forgets to write its out
    // parameter fails the check below.
    bool flag = !c.flag;
    const bool result = c.op == Op::Add ? store->AddItem(argument, c.amount, flag) : store->RemoveItem(argument, c.amount, flag);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(flag, c.flag);
    EXPECT_EQ(store->Contents(), c.after);
    EXPECT_EQ(store->announced, c.announced);
    // The argument is only ever touched when it is the entry that was appended.
    EXPECT_EQ(argument->count, c.argumentCountAfter);
  }
}

// The count is lowered before the entry leaves the list, and it is not clamped at zero: 2 - 5
// leaves -3 on the removed entry. A handler that receives the entry therefore sees the lowered
// count.
TEST_F(StackableStore, RemovingMoreLeavesTheRemovedEntryNegative) {
  store->Init({{"a", 2}});
  // This shared pointer keeps the entry alive after the list drops it, so its count can still be
  // read.
  const auto stored = store->items()->front();
  bool removed = false;
  std::shared_ptr<Token> announcedEntry;
  store->ItemRemovedOrAddedEvent.AddKeyed(this, [&](std::shared_ptr<Token> t, bool) { announcedEntry = t; });
  EXPECT_TRUE(store->RemoveItem(stored, 5, removed));
  EXPECT_TRUE(removed);
  EXPECT_EQ(stored->count, -3);
  EXPECT_EQ(announcedEntry, stored);
  EXPECT_TRUE(store->items()->empty());
}

// One add and one remove on an equal entry make one SetCount call each, hence 2. Changing the
// field by another way would leave the tally short.
TEST_F(StackableStore, CountsAreWrittenThroughTheEntry) {
  store->Init({{"a", 2}});
  bool flag = false;
  store->AddItem(std::make_shared<Token>("a", 0), 1, flag);
  store->RemoveItem(std::make_shared<Token>("a", 0), 1, flag);
  EXPECT_EQ(store->items()->front()->countWrites, 2);
}

// Sums are clamped to the int range. For "a", 2147483000 + 1000000 stops at 2147483647. For "b",
// -2147483000 - 1000000 stops at the minimum, which is not above zero, so the entry is removed and
// is absent from the expected contents.
TEST_F(StackableStore, CountsSaturateInsteadOfWrapping) {
  store->Init({{"a", 2147483000}, {"b", -2147483000}});
  bool flag = false;
  store->AddItem(std::make_shared<Token>("a", 0), 1000000, flag);
  store->RemoveItem(std::make_shared<Token>("b", 0), 1000000, flag);
  store->items()->push_back(std::make_shared<Token>("c", 5));
  // Subtracting the minimum from 5 means adding 2147483648, which an int cannot hold even before
  // the 5 is added, so the result must be clamped to the maximum. The minimum is spelled as a
  // subtraction because 2147483648 is not an int literal.
  store->RemoveItem(std::make_shared<Token>("c", 0), -2147483647 - 1, flag);  // minus the minimum
  EXPECT_EQ(store->Contents(), (std::vector<std::pair<std::string, int>>{{"a", 2147483647}, {"c", 2147483647}}));
}

TEST_F(StackableStore, LookupsCompareByValue) {
  store->Init({{"a", 2}, {"b", 3}, {"b", 9}});
  const auto b = std::make_shared<Token>("b", 0);
  EXPECT_TRUE(store->ContainsItem(b));
  // With two equal entries the first one in the list is returned, here index 1 and not index 2.
  EXPECT_EQ(store->GetItem(b), (*store->items())[1]);
  EXPECT_FALSE(store->ContainsItem(std::make_shared<Token>("z", 0)));
  EXPECT_EQ(store->GetItem(std::make_shared<Token>("z", 0)), nullptr);

  struct Case {
    std::string key;
    int count;
    bool expected;
  };
  // An entry passes if its own count is enough. "b" with 9 succeeds through the second entry
  // although the first holds 3, and "b" with 10 fails because 3 and 9 are not added up. "z" with 0
  // fails: an absent entry is not one with count zero.
  for (const Case& c : std::vector<Case>{{"a", 2, true}, {"a", 3, false}, {"b", 9, true}, {"b", 10, false},
                                         {"z", 0, false}, {"a", -1, true}}) {
    SCOPED_TRACE(c.key + " " + std::to_string(c.count));
    EXPECT_EQ(store->HasItemWithAtLeastCount(std::make_shared<Token>(c.key, 0), c.count), c.expected);
  }
}

// The accessor hands out the shared list, so a push through it is seen by the store, and SetItems
// swaps in the given pointer without copying. Neither path calls the add or remove hook.
TEST_F(StackableStore, ItemsIsTheListItselfAndWritingItAnnouncesNothing) {
  store->Init({{"a", 1}});
  store->items()->push_back(std::make_shared<Token>("b", 1));
  EXPECT_EQ(store->items()->size(), 2u);
  auto replacement = std::make_shared<TokenStore::ItemList>();
  store->SetItems(replacement);
  EXPECT_EQ(store->items(), replacement);
  EXPECT_TRUE(store->announced.empty());
}

TEST_F(StackableStore, DataUpdatesReachTheHookWithoutTheEntry) {
  store->Init({{"a", 1}});
  int updates = 0;
  // The handler takes no parameter: the entry passed to Invoke stops at the store and listeners
  // learn only that something changed.
  store->ItemDataUpdatedEvent.AddKeyed(this, [&] { ++updates; });
  store->NotifyChanged(store->items()->front());
  EXPECT_EQ(updates, 1);
}

TEST_F(StackableStore, EntriesThatOutliveTheirStoreNotifyNobody) {
  store->Init({{"a", 1}});
  // The tally is shared by all tests in the process, so the checks compare with its value at this
  // point and not with zero.
  const int before = g_dataUpdates;
  const auto token = store->items()->front();
  token->DataUpdatedEvent.Invoke(token);
  EXPECT_EQ(g_dataUpdates, 1 + before);
  // The entry is held by token and outlives the store. After the destroy and one step, invoking it
  // again must not reach the store's hook, so the tally stays at one more than before.
  engine::Destroy(store->gameObject());
  engine.Step(1.0f / 60.0f);
  token->DataUpdatedEvent.Invoke(token);
  EXPECT_EQ(g_dataUpdates, 1 + before);
}

// Without Init or SetItems there is no list at all, which is different from an empty one: the
// lookups and changes tried here throw instead of reporting that nothing was found.
TEST_F(StackableStore, OperationsBeforeInitialisationThrow) {
  bool flag = false;
  EXPECT_EQ(store->items(), nullptr);
  EXPECT_THROW(store->ContainsItem(std::make_shared<Token>("a", 1)), engine::MissingReferenceError);
  EXPECT_THROW(store->AddItem(std::make_shared<Token>("a", 1), 1, flag), engine::MissingReferenceError);
  EXPECT_THROW(store->RemoveItem(std::make_shared<Token>("a", 1), 1, flag), engine::MissingReferenceError);
}

}  // namespace
