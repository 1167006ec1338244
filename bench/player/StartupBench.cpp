// Program start to the player data applied, headless, with a saved file of 10,000 shop records:
// the engine, the main scene's build, the first frame (the record is read, converted and applied
// to the knocker, wallet, shop, inventory and screens) - everything before the data-ready
// signal except its fixed 1.5 s game-time wait, which is not work.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "UserData/MyPlayerDataManager.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/render/Screen.h"
#include "engine/storage/Application.h"
#include "engine/storage/Resources.h"
#include "scenes/MainScene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRecords = 10000;

std::string DataFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "plovinar-startup-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// A saved player whose shop history holds kRecords purchases.
void WriteBigSave(const std::string& folder) {
  {
    engine::Engine engine;
    scenes::RegisterScenes(engine);
    engine.LoadScene(scenes::kMainScene);
    engine.Step(kFrame);
  }
  const std::string path = folder + "/" + UserData::MyPlayerDataManager::kFileName;
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json record = nlohmann::json::parse(text.str());
  const nlohmann::json& entry = record["shop"]["items"][0];
  const nlohmann::json one = {
      {"transaction",
       {{"itemDataObject", {{"item", {{"instanceID", 0}}}, {"version", 1}, {"_Count", entry["_count"]}, {"_value", entry["_value"]}}},
        {"Count", 1}}},
      {"result", {{"isSucceeded", true}, {"errorMsg", ""}}}};
  for (int i = 0; i < kRecords; ++i) record["shop"]["records"].push_back(one);
  std::ofstream(path) << record.dump();
}

void BM_StartToPlayerDataApplied(benchmark::State& state) {
  engine::Screen::SetSize(540, 960);
  const std::string folder = DataFolder();
  engine::Application::SetPersistentDataPath(folder);
  engine::Resources::Clear();
  WriteBigSave(folder);
  const auto size = std::filesystem::file_size(folder + "/" + UserData::MyPlayerDataManager::kFileName);
  for (auto _ : state) {
    engine::Random::InitState(1);
    auto engine = std::make_unique<engine::Engine>();
    scenes::RegisterScenes(*engine);
    engine->LoadScene(scenes::kMainScene);
    engine->Step(kFrame);
    UserData::MyPlayerDataManager* manager = UserData::MyPlayerDataManager::Instance();
    if (!manager->playerData() || manager->playerData()->shop->records.size() < kRecords) state.SkipWithError("not loaded");
    state.PauseTiming();
    engine.reset();  // the quit's save is not part of the start
    state.ResumeTiming();
  }
  state.counters["file_bytes"] = static_cast<double>(size);
  engine::Application::SetPersistentDataPath("");
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartToPlayerDataApplied)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
