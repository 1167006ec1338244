// Animation players at scale, per player: the animation phase of one frame with N players each
// playing a looping clip on a child transform, and unloading a scene of N such players (each
// leaves the animation module), at 1,000, 10,000 and 30,000 players.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/animation/AnimPlayer.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationModule.h"
#include "engine/core/Engine.h"

namespace {

// Builds a one second looping clip that moves the child named Arm along the first position axis.
// Looping keeps the players from finishing during a long run.
std::shared_ptr<engine::AnimationClip> Swing() {
  auto clip = std::make_shared<engine::AnimationClip>("Swing");
  clip->length = 1.0f;
  clip->loop = true;
  engine::AnimationTrack track;
  track.path = "Arm";
  track.position[0].keys = {engine::Keyframe(0, 0, 1, 1), engine::Keyframe(1, 1, 1, 1)};
  clip->tracks.push_back(track);
  return clip;
}

// Makes two objects per player, so 1,000 players mean 2,000 objects. The child's name must match
// the track's path in Swing. All players share one clip.
void BuildPlayers(engine::Scene& scene, int n, const std::shared_ptr<engine::AnimationClip>& clip) {
  for (int i = 0; i < n; ++i) {
    engine::GameObject* go = scene.CreateGameObject("figure");
    scene.CreateGameObject("Arm", go->transform());
    go->AddComponent<engine::AnimPlayer>()->Play(clip);
  }
}

// Turns total seconds into microseconds per player and iteration: 0.5 s over 100 iterations of
// 10,000 players gives 0.5.
void ReportPerPlayer(benchmark::State& state, double seconds, int players) {
  const double n = static_cast<double>(state.iterations()) * players;
  if (n > 0) state.counters["us_per_player"] = seconds / n * 1e6;
}

void BM_AnimationPhase(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  engine::Engine e;
  auto clip = Swing();
  BuildPlayers(e.ActiveScene(), n, clip);
  // One full frame runs before timing, so that first-frame work stays out of the measured loop.
  e.Step(1 / 60.f);
  auto& module = e.GetModule<engine::AnimationModule>();
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // Only the animation phase is timed, not the rest of a frame.
    module.Animate();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
  }
  ReportPerPlayer(state, total, n);
}

void BM_AnimationTeardown(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  engine::Engine e;
  auto clip = Swing();
  double total = 0;
  for (auto _ : state) {
    // The scene is gone after each measurement, so it is built again here, outside the timed span.
    // A run therefore takes longer than its reported time.
    e.LoadScene("Players", [&](engine::Scene& scene) { BuildPlayers(scene, n, clip); });
    e.Step(1 / 60.f);
    const auto start = std::chrono::steady_clock::now();
    // Loading the empty scene is what unloads the players; its own small cost is included.
    e.LoadScene("Empty", [](engine::Scene&) {});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
  }
  ReportPerPlayer(state, total, n);
}

void Sizes(benchmark::internal::Benchmark* b) { b->ArgName("players")->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond); }
// Manual time makes the benchmark use SetIterationTime; otherwise the teardown row would count
// building its scenes as well.
BENCHMARK(BM_AnimationPhase)->Apply(Sizes)->UseManualTime();
BENCHMARK(BM_AnimationTeardown)->Apply(Sizes)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
