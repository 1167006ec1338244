// The main scene with a table full of coins, headless (null drawing and sound):
//  - AtScale/thrown:N: N coins thrown onto the table by the spawner's burst (one per physics
//    step, as the coin field's rain), N/50 + 6 s to settle, then one frame while the player
//    knocks at full speed (every knock may throw a coin at 6 m/s into the heap). The table holds
//    about 5,000: at 5,200 the heap's slopes give way and what rains on flows over the edges into
//    the drain, so 4,000 is the top row. Counters: "coins" on the table at the end, "awake" (mean
//    over the measured frames) and "most_awake".
//  - Memory/thrown:N: the process's resident memory and the heap in use (malloc's count) grown
//    per coin on the table, from the scene before the burst to the coins at rest ("kB_per_coin",
//    "heap_kB_per_coin"); freed memory is handed back to the system first (malloc_trim).
//  - IdleMode/minutes:M: the table filled to the brim (10,000 coins thrown; what it cannot hold
//    spills into the drain), then idle mode (a coin every 3-10 s, the coin field's rains) for M
//    minutes of play, frames run as fast as they go. Counters: the mean frame and resident memory
//    over the first and the last minute ("frame_start_ms", "frame_end_ms", "rss_start_kB",
//    "rss_end_kB") and the coins on the table then.
//    PLOVINAR_IDLE_MINUTES sets M (10 by default; 60 for the hour).
// Each row builds its scene once (the filling takes up to minutes), so each runs once.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "bench/scenes/MainSceneRun.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kRainRate = 50.0f;  // coins a second: one per physics step
constexpr float kSettleTime = 6.0f;
constexpr int kWarmUpFrames = 240;
constexpr int kBrimful = 10000;  // more than the table holds

// Throws n coins and waits until they have landed and settled.
void Fill(bench::MainSceneRun& run, int n) {
  run.Rain(n);
  run.RunFor(static_cast<float>(n) / kRainRate + kSettleTime);
}

void BM_CoinsAtScale(benchmark::State& state) {
  bench::MainSceneRun run;
  if (!run.error().empty()) {
    state.SkipWithError(run.error().c_str());
    return;
  }
  Fill(run, static_cast<int>(state.range(0)));
  for (int i = 0; i < kWarmUpFrames; ++i) run.KnockFrame();
  long long awake = 0;
  int most = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    run.KnockFrame();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    const int now = run.Awake();
    awake += now;
    most = std::max(most, now);
  }
  state.counters["awake"] = benchmark::Counter(static_cast<double>(awake), benchmark::Counter::kAvgIterations);
  state.counters["most_awake"] = most;
  state.counters["coins"] = run.CoinsOnTable();
}
BENCHMARK(BM_CoinsAtScale)
    ->ArgName("thrown")
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(4000)
    ->Iterations(600)
    ->Repetitions(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

std::size_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

void BM_CoinMemory(benchmark::State& state) {
  for (auto _ : state) {
    bench::MainSceneRun run;
    if (!run.error().empty()) {
      state.SkipWithError(run.error().c_str());
      return;
    }
    run.RunFor(0.5f);
    ::malloc_trim(0);
    const long rss = bench::MainSceneRun::ResidentKb();
    const std::size_t heap = HeapInUse();
    Fill(run, static_cast<int>(state.range(0)));
    const double coins = std::max(1, run.CoinsOnTable());
    state.counters["kB_per_coin"] = static_cast<double>(bench::MainSceneRun::ResidentKb() - rss) / coins;
    state.counters["heap_kB_per_coin"] = static_cast<double>(HeapInUse() - heap) / 1024.0 / coins;
    state.counters["coins"] = coins;
  }
}
BENCHMARK(BM_CoinMemory)
    ->ArgName("thrown")
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(4000)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kSecond);

// Mean frame time (ms) and resident memory over a minute of play.
struct Minute {
  double frameMs = 0;
  long rssKb = 0;
  int coins = 0;
};

Minute PlayMinute(bench::MainSceneRun& run) {
  constexpr int kFrames = 3600;
  double seconds = 0;
  for (int i = 0; i < kFrames; ++i) {
    const auto start = Clock::now();
    run.Frame();
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  return {seconds / kFrames * 1e3, bench::MainSceneRun::ResidentKb(), run.CoinsOnTable()};
}

void BM_IdleMode(benchmark::State& state) {
  int minutes = static_cast<int>(state.range(0));
  if (const char* m = std::getenv("PLOVINAR_IDLE_MINUTES")) minutes = std::max(2, std::atoi(m));
  for (auto _ : state) {
    bench::MainSceneRun run;
    if (!run.error().empty()) {
      state.SkipWithError(run.error().c_str());
      return;
    }
    Fill(run, kBrimful);
    run.StartIdle();
    const Minute first = PlayMinute(run);
    for (int i = 2; i < minutes; ++i) PlayMinute(run);
    const Minute last = PlayMinute(run);
    state.counters["minutes"] = minutes;
    state.counters["frame_start_ms"] = first.frameMs;
    state.counters["frame_end_ms"] = last.frameMs;
    state.counters["rss_start_kB"] = static_cast<double>(first.rssKb);
    state.counters["rss_end_kB"] = static_cast<double>(last.rssKb);
    state.counters["coins_start"] = first.coins;
    state.counters["coins_end"] = last.coins;
  }
}
BENCHMARK(BM_IdleMode)->ArgName("minutes")->Arg(10)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
