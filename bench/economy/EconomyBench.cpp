// Saving and loading the shop part of the player file when its transaction history has grown to
// 10,000 records (the history is never trimmed): converting the live shop into its saved record
// and writing the JSON file atomically (and the same without the file), and reading the file
// back into a new shop data object.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Common/Item/AssetGUID.h"
#include "Common/Item/ScriptableObjects/ItemDatabaseSO.h"
#include "Common/Shop/PlainData/ShopDataConverter.h"
#include "Common/Shop/ScirptableObjects/ShopDataObject.h"
#include "Common/Shop/ShopTransactionRecord.h"
#include "Objects/Items/StringItemDataSo.h"
#include "engine/math/Guid.h"
#include "engine/storage/File.h"
#include "engine/storage/JsonRecord.h"

namespace {

using Common::Shop::ShopItemDataObject;
using Common::Shop::ShopTransactionData;
using Common::Shop::ShopTransactionProcessResult;
using Common::Shop::ShopTransactionRecord;
using Common::Shop::ShopTransactionType;
using Common::Shop::PlainData::ShopData;
using Common::Shop::PlainData::ShopDataConverter;
using Common::Shop::ScirptableObjects::ShopDataObject;

constexpr int kDefinitions = 30;
constexpr int kRecords = 10000;

// A catalogue of 30 words and a shop selling each, with 10,000 purchases recorded.
struct BigShop {
  std::vector<std::shared_ptr<Objects::Items::StringItemDataSo>> owned;
  std::shared_ptr<Common::Item::ScriptableObjects::ItemDatabaseSO> catalogue =
      std::make_shared<Common::Item::ScriptableObjects::ItemDatabaseSO>();
  std::shared_ptr<ShopDataObject> shop = std::make_shared<ShopDataObject>();
  std::string file = (std::filesystem::temp_directory_path() / "plovinar-bench-shop.json").string();

  BigShop() {
    for (int i = 0; i < kDefinitions; ++i) {
      auto word = std::make_shared<Objects::Items::StringItemDataSo>("word" + std::to_string(i));
      word->displayName = word->textContent = "恭喜发财";
      word->SetAssetGUID(std::make_shared<Common::Item::AssetGUID>(engine::Guid::NewGuidText()));
      owned.push_back(word);
      catalogue->items.emplace_back(word);
      shop->items.push_back(std::make_shared<ShopItemDataObject>(engine::Ref<Common::Item::ScriptableObjects::ItemDataSO>(word),
                                                                 1, 5 + i, 1000000));
    }
    for (int i = 0; i < kRecords; ++i) {
      const auto& entry = shop->items[i % kDefinitions];
      const bool ok = i % 7 != 0;
      shop->records.push_back(std::make_shared<ShopTransactionRecord>(
          std::make_shared<ShopTransactionData>(entry, ShopTransactionType::Buy, 1 + i % 3),
          ok ? ShopTransactionProcessResult::Successful() : ShopTransactionProcessResult::Fail("该商品已不存在或数目不足")));
    }
  }
  ~BigShop() { std::filesystem::remove(file); }

  void Write() const {
    const auto saved = ShopDataConverter(catalogue).ConvertFrom(shop);
    engine::File::WriteAllTextAtomic(file, engine::JsonRecord::ToJson(*saved));
  }
};

BigShop& Shop() {
  static BigShop shop;
  return shop;
}

// The saved record and its text alone, without the file.
void BM_ShopConvertToText10kRecords(benchmark::State& state) {
  BigShop& big = Shop();
  for (auto _ : state) {
    const auto saved = ShopDataConverter(big.catalogue).ConvertFrom(big.shop);
    benchmark::DoNotOptimize(engine::JsonRecord::ToJson(*saved));
  }
}
BENCHMARK(BM_ShopConvertToText10kRecords)->Unit(benchmark::kMillisecond);

// Time is wall time, CPU the thread's own: the difference is waiting for the file sync.
void BM_ShopConvertAndWrite10kRecords(benchmark::State& state) {
  BigShop& big = Shop();
  for (auto _ : state) big.Write();
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(big.file));
}
BENCHMARK(BM_ShopConvertAndWrite10kRecords)->Unit(benchmark::kMillisecond);

void BM_ShopReadAndConvert10kRecords(benchmark::State& state) {
  BigShop& big = Shop();
  big.Write();
  for (auto _ : state) {
    const auto saved = std::make_shared<ShopData>(engine::JsonRecord::FromJson<ShopData>(engine::File::ReadAllText(big.file)));
    const auto shop = ShopDataConverter(big.catalogue).ConvertFrom(saved);
    if (shop->records.size() != kRecords) state.SkipWithError("records lost");
    benchmark::DoNotOptimize(shop);
  }
}
BENCHMARK(BM_ShopReadAndConvert10kRecords)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
