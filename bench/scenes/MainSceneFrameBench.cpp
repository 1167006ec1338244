// One whole frame of the main scene, headless (null drawing and sound), while the player knocks
// at full speed: physics, animation, tweens, UI layout and input, listeners and the knocker's
// per-frame step all run. The argument is the number of coins thrown onto the table first (the
// spawner's burst, then 8 s to settle), beside the few a new player's table starts with; the
// knocks throw more meanwhile.
// Counters: "awake", the mean number of awake rigid bodies over the measured frames; "coins", the
// coins lying on the table at the end. The frame's time leaves the counting out (manual time).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/scenes/MainSceneRun.h"

namespace {

constexpr float kRestTime = 8.0f;  // the burst (one coin per physics step) and the heap settling
constexpr int kWarmUpFrames = 240;  // into the knocking pose, then up to full speed

void BM_MainSceneFrameKnockingWithCoins(benchmark::State& state) {
  bench::MainSceneRun run;
  if (!run.error().empty()) {
    state.SkipWithError(run.error().c_str());
    return;
  }
  run.Rain(static_cast<int>(state.range(0)));
  run.RunFor(kRestTime);
  for (int i = 0; i < kWarmUpFrames; ++i) run.KnockFrame();

  long long awake = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    run.KnockFrame();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    awake += run.Awake();
  }
  state.counters["awake"] = benchmark::Counter(static_cast<double>(awake), benchmark::Counter::kAvgIterations);
  state.counters["coins"] = run.CoinsOnTable();
}
BENCHMARK(BM_MainSceneFrameKnockingWithCoins)
    ->ArgName("thrown")
    ->Arg(0)
    ->Arg(200)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
