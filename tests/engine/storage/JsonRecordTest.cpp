/*
 * Turns small records into JSON text and back and checks the exact bytes, the values read and the
 * error messages. A record describes itself through a Fields template that hands key and member
 * pairs to a visitor, so the same list serves writing, reading and the call recorder at the end.
 * The first tests fix the written form, the next ones what reading keeps, replaces or rejects, and
 * the round trip joins both directions. The last test pins the order in which inherited and static
 * fields are visited, which also decides the key order in the text.
 */
#include "engine/storage/JsonRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
namespace {

// ---------------------------------------------------------------------------------------------
// A small save file: a nested record, a record with a base, lists, texts, enums, asset refs.

enum class Rarity { Common = 0, Rare = 2 };

// Being a record and not a bare string, this adds a nesting level to the text:
// {"assetGUID":"g-1"}.
struct AssetGUID {
  template <class V>
  void Fields(V& v) {
    v.Serialized("assetGUID", assetGUID);
  }
  std::string assetGUID;
};

struct ItemData {
  template <class V>
  void Fields(V& v) {
    v.Serialized("_assetGuid", _assetGuid);
  }
  AssetGUID _assetGuid;
};

// The Base alias links the inherited field list, so _assetGuid comes before the two fields listed
// here in the JSON.
struct InventoryItemData : ItemData {
  using Base = ItemData;
  template <class V>
  void Fields(V& v) {
    v.Public("_isEquipped", _isEquipped);
    // The key is the string given here, not the member's name: the text says _Count while the
    // member is _count_.
    v.Public("_Count", _count_);
  }
  bool _isEquipped = false;
  int _count_ = 0;
};

// Both defaults differ from zero, so the tests can tell a default-constructed wallet (5 and 0.5)
// from a zeroed one.
struct Wallet {
  template <class V>
  void Fields(V& v) {
    v.Public("coins", coins);
    v.Public("ratio", ratio);
  }
  int coins = 5;
  float ratio = 0.5f;
};

struct SaveFile {
  template <class V>
  void Fields(V& v) {
    v.Public("name", name);
    v.Public("nickname", nickname);
    v.Public("speed", speed);
    v.Public("rarity", rarity);
    // Statics are announced to the visitor but left out of the JSON: the expected text goes from
    // rarity straight to wallet.
    v.Static("version", version);
    v.Public("wallet", wallet);
    v.Public("backup", backup);
    v.Public("history", history);
    v.Public("items", items);
    v.Public("words", words);
    v.Public("channel", channel);
    v.Public("spare", spare);
    v.Public("gone", gone);
    v.Serialized("_secret", _secret);
  }
  inline static int version = 3;
  std::string name;
  // An empty optional is written as "", the same text as an empty string.
  std::optional<std::string> nickname;
  float speed = 0;
  Rarity rarity = Rarity::Common;
  Wallet wallet;
  // A null pointer is written as a default Wallet, {"coins":5,"ratio":0.5}, and not as null; null
  // elements of history are treated alike.
  std::shared_ptr<Wallet> backup;
  std::vector<std::shared_ptr<Wallet>> history;
  std::vector<InventoryItemData> items;
  std::vector<std::string> words;
  Ref<Asset> channel;
  Ref<Asset> spare;
  Ref<Asset> gone;
  int _secret = 0;
};

InventoryItemData Item(std::string guid, bool equipped, int count) {
  InventoryItemData item;
  item._assetGuid.assetGUID = std::move(guid);
  item._isEquipped = equipped;
  item._count_ = count;
  return item;
}

TEST(JsonRecord, WritesTheGameBytes) {
  auto channel = std::make_shared<Asset>("channel");
  auto dead = std::make_unique<Asset>("dead");
  SaveFile save;
  save.name = "玩家\"一\"\n号\\\t\x01";
  save.speed = 0.1f;
  save.rarity = Rarity::Rare;
  save.wallet = Wallet{7, 1.0f};
  save.history = {std::make_shared<Wallet>(Wallet{1, 0.25f}), nullptr};
  save.items = {Item("g-1", true, 3), Item("", false, 0)};
  save.words = {"a", "叩"};
  save.channel = channel;
  save.gone = dead.get();
  // The reference was set while the object lived; after this reset it is written as instanceID 0,
  // just like spare, which was never set.
  dead.reset();
  save._secret = -4;

  // The id is known only at run time, so the expected text is put together around it.
  const std::string id = std::to_string(channel->GetInstanceID());
  EXPECT_EQ(JsonRecord::ToJson(save),
            R"({"name":"玩家\"一\"\n号\\\t\u0001","nickname":"","speed":0.1,"rarity":2,)"
            R"("wallet":{"coins":7,"ratio":1},"backup":{"coins":5,"ratio":0.5},)"
            R"("history":[{"coins":1,"ratio":0.25},{"coins":5,"ratio":0.5}],)"
            R"("items":[{"_assetGuid":{"assetGUID":"g-1"},"_isEquipped":true,"_Count":3},)"
            R"({"_assetGuid":{"assetGUID":""},"_isEquipped":false,"_Count":0}],)"
            R"("words":["a","叩"],"channel":{"instanceID":)" + id +
                R"(},"spare":{"instanceID":0},"gone":{"instanceID":0},"_secret":-4})");
}

TEST(JsonRecord, WritesFloatsInTheShortestTextThatReadsBack) {
  struct Case {
    float value;
    const char* text;
  };
  // The shorter notation wins: 1e7 is "1e+07" and not "10000000", while 16777216 stays plain
  // because its exponent form needs more characters. Minus zero keeps its sign. NaN and infinity
  // have no JSON number, so they become null.
  const Case cases[] = {
      {0.1f, "0.1"},
      {1.0f, "1"},
      {-0.0f, "-0"},
      {1e-7f, "1e-07"},
      {1e7f, "1e+07"},
      {16777216.0f, "16777216"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {std::numeric_limits<float>::quiet_NaN(), "null"},
      {-std::numeric_limits<float>::infinity(), "null"},
  };
  for (const Case& c : cases) {
    std::string out;
    JsonRecord::WriteFloat(out, c.value);
    EXPECT_EQ(out, c.text) << "for " << c.text;
  }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Reading

struct Holder {
  template <class V>
  void Fields(V& v) {
    v.Public("wallet", wallet);
    v.Public("backup", backup);
    v.Public("items", items);
    v.Public("channel", channel);
    v.Public("flag", flag);
    v.Public("rarity", rarity);
    v.Public("small", small);
  }
  Wallet wallet;
  // These start values differ from Wallet's own defaults, which shows whether a read reuses the
  // old record or builds a new one.
  std::shared_ptr<Wallet> backup = std::make_shared<Wallet>(Wallet{40, 4.0f});
  std::vector<InventoryItemData> items = {Item("x", true, 1), Item("y", true, 2)};
  Ref<Asset> channel;
  bool flag = false;
  Rarity rarity = Rarity::Rare;
  // The highest value that fits here is 255, so 256 serves as the out-of-range case in the error
  // test.
  unsigned char small = 9;
};

TEST(JsonRecord, ReadsByKeyAndKeepsWhatTheTextDoesNotGive) {
  auto channel = std::make_shared<Asset>("channel");
  Object plain("not an asset");
  const std::string channelId = std::to_string(channel->GetInstanceID());
  const std::string plainId = std::to_string(plain.GetInstanceID());

  struct Case {
    const char* name;
    std::string text;
    int coins;
    float ratio;
  };
  // Expected values are 5 and 0.5 wherever the text gives none. The lowest int is spelled
  // -2147483647 - 1 because 2147483648 does not fit an int before the minus is applied.
  const Case wallets[] = {
      {"unknown keys are ignored", R"({"zz":[1,{"coins":1}],"coins":9,"extra":{}})", 9, 0.5f},
      {"missing keys keep defaults", R"({})", 5, 0.5f},
      {"null (a non-finite float) keeps the value", R"({"ratio":null})", 5, 0.5f},
      {"an integer reads into a float", R"({"ratio":2})", 5, 2.0f},
      {"negative ints read", R"({"coins":-2147483648,"ratio":-1e-3})", -2147483647 - 1, -0.001f},
  };
  for (const Case& c : wallets) {
    const auto wallet = JsonRecord::FromJson<Wallet>(c.text);
    EXPECT_EQ(wallet.coins, c.coins) << c.name;
    EXPECT_EQ(wallet.ratio, c.ratio) << c.name;
  }

  Holder holder;
  // Holding the old record keeps its address in use, so the pointer comparison below is reliable,
  // and lets the test see that its coins stay 40.
  const std::shared_ptr<Wallet> oldBackup = holder.backup;
  // Three ways of reading meet here: wallet is changed in place, backup gets a new record, and
  // items is rebuilt from the array. Inside wallet only ratio is given, so coins keeps its 5.
  JsonRecord::FromJsonOverwrite(R"({"wallet":{"ratio":0.75},"backup":{"coins":8},)"
                                R"("items":[{"_assetGuid":{"assetGUID":"z"},"_Count":6}],)"
                                R"("channel":{"instanceID":)" + channelId +
                                    R"(},"flag":true,"rarity":0,"small":9})",
                                holder);
  EXPECT_EQ(holder.wallet.coins, 5);  // nested record overwritten field by field
  EXPECT_EQ(holder.wallet.ratio, 0.75f);
  ASSERT_NE(holder.backup, oldBackup);  // a fresh record, its missing keys at their defaults
  EXPECT_EQ(holder.backup->coins, 8);
  EXPECT_EQ(holder.backup->ratio, 0.5f);
  EXPECT_EQ(oldBackup->coins, 40);
  ASSERT_EQ(holder.items.size(), 1u);  // the array replaces the list
  EXPECT_EQ(holder.items[0]._assetGuid.assetGUID, "z");
  // The old first item was equipped, and the text does not mention that key, so false shows that
  // the element was built anew from defaults.
  EXPECT_FALSE(holder.items[0]._isEquipped);
  EXPECT_EQ(holder.items[0]._count_, 6);
  EXPECT_EQ(holder.channel.Get(), channel.get());
  EXPECT_TRUE(holder.flag);
  EXPECT_EQ(holder.rarity, Rarity::Common);
  EXPECT_EQ(holder.small, 9);

  // None of these ids leads to a live Asset, and the result is an empty reference without an
  // error.
  const std::pair<std::string, const char*> refs[] = {
      {R"({"instanceID":0})", "id 0"},
      {R"({"instanceID":)" + plainId + "}", "an object that is not an Asset"},
      {R"({"instanceID":2000000000})", "no live object"},
      {R"({})", "no id"},
  };
  for (const auto& [ref, why] : refs) {
    Holder h;
    // Starting from a valid reference proves that the read clears it. Even {} does so, although a
    // missing key elsewhere keeps the old value.
    h.channel = channel;
    JsonRecord::FromJsonOverwrite(R"({"channel":)" + ref + "}", h);
    EXPECT_FALSE(h.channel) << why;
  }
}

// The error reading text into a fresh R gives ("" when it reads).
template <class R>
std::string ReadError(const std::string& text) {
  R record;
  try {
    JsonRecord::FromJsonOverwrite(text, record);
  } catch (const JsonError& e) {
    return e.what();
  }
  return "";
}

// A value that does not fit its field is an error naming the field, never a silent default.
TEST(JsonRecord, ValuesOfTheWrongKindOrRangeAreErrorsNamingTheField) {
  // Null is an error for an int, while for a float it keeps the value, since null is how a
  // non-finite float is written. 1e39 is a valid double but lies above the float maximum of about
  // 3.4e38.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"coins":"9"})", "coins: an integer from -2147483648 to 2147483647 is expected, not a string"},
      {R"({"coins":9.5})", "coins: an integer from -2147483648 to 2147483647 is expected, not a number that does not fit"},
      {R"({"coins":3000000000})", "coins: an integer from -2147483648 to 2147483647 is expected, not a number that does not fit"},
      {R"({"coins":null})", "coins: an integer from -2147483648 to 2147483647 is expected, not null"},
      {R"({"ratio":"x"})", "ratio: a number is expected, not a string"},
      {R"({"ratio":1e39})", "ratio: a number in the float range is expected, not a number that does not fit"},
  };
  for (const auto& [text, error] : cases) {
    EXPECT_EQ(ReadError<Wallet>(text), std::string("invalid JSON record: ") + error) << text;
  }
  // These texts are compared as prefixes, so integer ranges can be left out. The path grows with
  // the nesting: a bad _Count in the second array element is reported as items[1]._Count, counted
  // from 0.
  const std::pair<const char*, const char*> nested[] = {
      {R"({"flag":1})", "flag: true or false is expected, not a number"},
      {R"({"small":256})", "small: an integer from "},
      {R"({"wallet":[]})", "wallet: an object is expected, not an array"},
      {R"({"items":[{},{"_Count":"6"}]})", "items[1]._Count: an integer from "},
      {R"({"items":[{"_assetGuid":{"assetGUID":7}}]})", "items[0]._assetGuid.assetGUID: a string is expected, not a number"},
      {R"({"backup":null})", "backup: an object is expected, not null"},
      {R"({"channel":{"instanceID":"1"}})", "channel.instanceID: an integer from "},
  };
  for (const auto& [text, error] : nested) {
    const std::string message = ReadError<Holder>(text);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the message begins with the expected text.
    EXPECT_EQ(message.rfind(std::string("invalid JSON record: ") + error, 0), 0u) << message;
  }
}

TEST(JsonRecord, RejectsTextThatIsNotAnObject) {
  // The first five texts break the JSON grammar; the last three are valid JSON whose top level is
  // not an object, and there the message names the kind found.
  const std::pair<const char*, const char*> cases[] = {
      {"", "invalid JSON"},
      {"{", "invalid JSON"},
      {R"({"coins":1,})", "invalid JSON"},
      {R"({"coins":1} 2)", "invalid JSON"},
      {"{'coins':1}", "invalid JSON"},
      {"[1,2]", "an array"},
      {"42", "a number"},
      {"null", "null"},
  };
  for (const auto& [text, fragment] : cases) {
    // Since 1 is not the default of 5, a failed read that reset the wallet to its defaults would
    // show up below.
    Wallet wallet{1, 1.0f};
    try {
      JsonRecord::FromJsonOverwrite(text, wallet);
      ADD_FAILURE() << "no error for: " << text;
    } catch (const JsonError& error) {
      EXPECT_NE(std::string(error.what()).find(fragment), std::string::npos) << text << " -> " << error.what();
    }
    EXPECT_EQ(wallet.coins, 1) << text;
  }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Round trip

struct Numbers {
  template <class V>
  void Fields(V& v) {
    v.Public("floats", floats);
    v.Public("precise", precise);
    v.Public("big", big);
    v.Public("low", low);
  }
  std::vector<float> floats;
  double precise = 0;
  unsigned long long big = 0;
  long long low = 0;
};

// Comparing bytes is stricter than ==, which treats 0 and -0 as equal and NaN as unequal to
// itself.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(JsonRecord, RoundTripGivesEqualRecordsAndBytes) {
  auto channel = std::make_shared<Asset>("channel");
  SaveFile save;
  // 0x1f is the last control character that JSON requires to be escaped.
  save.name = "叩\"\\\n\x1f";
  save.nickname = "昵称";
  save.speed = 3.3f;
  save.wallet = Wallet{-1, 1e-30f};
  save.backup = std::make_shared<Wallet>(Wallet{2, 2.5f});
  save.history = {std::make_shared<Wallet>(Wallet{3, 0.3f})};
  save.items = {Item("a", true, 1), Item("b", false, 99)};
  save.words = {"", "词"};
  save.channel = channel;
  save._secret = 12;

  const std::string text = JsonRecord::ToJson(save);
  const auto back = JsonRecord::FromJson<SaveFile>(text);
  // Writing the copy again compares all written fields at once; the checks below then look at
  // single values to catch an error that both directions share.
  EXPECT_EQ(JsonRecord::ToJson(back), text);
  EXPECT_EQ(back.name, save.name);
  EXPECT_EQ(back.nickname, save.nickname);
  EXPECT_EQ(back.speed, save.speed);
  EXPECT_EQ(back.wallet.ratio, 1e-30f);
  ASSERT_TRUE(back.backup);
  EXPECT_EQ(back.backup->coins, 2);
  ASSERT_EQ(back.history.size(), 1u);
  EXPECT_EQ(back.history[0]->ratio, 0.3f);
  ASSERT_EQ(back.items.size(), 2u);
  EXPECT_EQ(back.items[1]._assetGuid.assetGUID, "b");
  EXPECT_EQ(back.items[1]._count_, 99);
  // The text carries just the id, so this works because channel is still alive and can be found by
  // it.
  EXPECT_EQ(back.channel.Get(), channel.get());
  EXPECT_EQ(back._secret, 12);

  // Floats come back bit for bit, also those whose text rounds to a double that lies halfway
  // between two floats (7.038531e-26).
  Numbers numbers;
  // Parsing to a double and then narrowing to float rounds twice, which can land on the
  // neighbouring float for a halfway value; the list also has the largest, smallest normal and
  // smallest subnormal floats.
  numbers.floats = {0.1f, 7.038531e-26f, -7.038531e-26f, std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(), 1.0f / 3};
  // This sum is 0.30000000000000004 as a double, so it needs 17 significant digits to survive.
  numbers.precise = 0.1 + 0.2;
  // This is above the signed 64-bit range, and a double cannot hold it exactly, so neither may be
  // a stop on the way.
  numbers.big = std::numeric_limits<unsigned long long>::max();
  numbers.low = std::numeric_limits<long long>::min();
  const std::string numbersText = JsonRecord::ToJson(numbers);
  const auto numbersBack = JsonRecord::FromJson<Numbers>(numbersText);
  ASSERT_EQ(numbersBack.floats.size(), numbers.floats.size());
  for (size_t i = 0; i < numbers.floats.size(); ++i) {
    EXPECT_TRUE(SameBits(numbersBack.floats[i], numbers.floats[i])) << numbers.floats[i];
  }
  EXPECT_EQ(numbersBack.precise, numbers.precise);
  EXPECT_EQ(numbersBack.big, numbers.big);
  EXPECT_EQ(numbersBack.low, numbers.low);
  EXPECT_EQ(JsonRecord::ToJson(numbersBack), numbersText);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Field order

struct Grand {
  template <class V>
  void Fields(V& v) {
    v.Public("a", a);
    v.Static("sa", sa);
    v.Serialized("_pa", _pa);
  }
  inline static int sa = 0;
  int a = 0;
  int _pa = 0;
};
struct Parent : Grand {
  using Base = Grand;
  template <class V>
  void Fields(V& v) {
    v.Static("sb", sb);
    v.Public("b", b);
  }
  inline static float sb = 0;
  float b = 0;
};
struct Child : Parent {
  using Base = Parent;
  template <class V>
  void Fields(V& v) {
    v.Public("c", c);
    v.Static("sc", sc);
  }
  inline static std::string sc;
  std::string c;
};
// Adds no field and inherits the whole list (and Base) of Child.
struct Leaf : Child {};

// Any type with these three templates can be a visitor. This one notes the kind and name of a call
// and ignores the member.
struct FieldRecorder {
  std::vector<std::string> calls;
  template <class M>
  void Public(std::string_view name, M&) {
    calls.push_back("public " + std::string(name));
  }
  template <class M>
  void Serialized(std::string_view name, M&) {
    calls.push_back("serialized " + std::string(name));
  }
  template <class M>
  void Static(std::string_view name, M&) {
    calls.push_back("static " + std::string(name));
  }
};

TEST(JsonRecord, VisitsBaseFirstForJsonAndOwnFirstForPreferences) {
  using Calls = std::vector<std::string>;
  Leaf record;
  FieldRecorder baseFirst;
  // Leaf has no list of its own and inherits both Fields and Base from Child, so Child's fields
  // must show up once and not twice.
  VisitFields(record, baseFirst, FieldOrder::BaseFirst);
  EXPECT_EQ(baseFirst.calls, (Calls{"public a", "static sa", "serialized _pa", "static sb", "public b", "public c",
                                    "static sc"}));
  // Own fields with the record's statics, then the inherited instance fields, nearest first.
  Child child;
  FieldRecorder ownFirst;
  VisitFields(child, ownFirst, FieldOrder::OwnFirst);
  // The inherited statics sa and sb are missing in this order; Child's own sc is the one static
  // visited.
  EXPECT_EQ(ownFirst.calls, (Calls{"public c", "static sc", "public b", "public a", "serialized _pa"}));

  record.a = 1;
  record._pa = 2;
  record.b = 0.5f;
  record.c = "c";
  // The keys follow the base-first order with the three statics dropped.
  EXPECT_EQ(JsonRecord::ToJson(record), R"({"a":1,"_pa":2,"b":0.5,"c":"c"})");
}

}  // namespace
}  // namespace engine
