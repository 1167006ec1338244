// Engine core costs, each beside its plain peer in the same run where one exists:
//  - a channel raise with 10 and 100 subscribers (peer: a loop over std::function);
//  - one engine frame of N components that each have an Update (peer: a loop calling Update on
//    the same components), at 1,000, 10,000 and 100,000;
//  - unloading a scene of N objects with one such component each, and with one that owns a
//    routine and a repeating timed call each (stopped and cancelled by the teardown), per object
//    beside freeing N plain objects (peer), at 1,000, 10,000 and 100,000.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Utils/EventChannels/ScriptableObjects/IntEventChannelSO.h"
#include "bench/Paired.h"
#include "engine/core/Engine.h"

namespace {

struct Subscriber {
  long long sum = 0;
  void OnValue(int v) { sum += v; }
};

void BM_ChannelRaise(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  auto channel = std::make_shared<IntEventChannelSO>();
  std::vector<Subscriber> subs(n), peerSubs(n);
  for (auto& s : subs) channel->OnEventRaised.Add<&Subscriber::OnValue>(&s);
  std::vector<std::function<void(int)>> peer;
  for (auto& s : peerSubs) peer.emplace_back([&s](int v) { s.OnValue(v); });
  // Timed in batches: a single raise is too short for the clock.
  constexpr int kBatch = 64;
  bench::Paired pair;
  int v = 0;
  for (auto _ : state) {
    pair.Ours(state, [&] {
      for (int i = 0; i < kBatch; ++i) channel->RaiseEvent(++v);
      benchmark::ClobberMemory();
    });
    pair.Peer([&] {
      for (int i = 0; i < kBatch; ++i)
        for (auto& f : peer) f(v - kBatch + i + 1);
      benchmark::ClobberMemory();
    });
  }
  pair.Report(state, true);
  state.SetItemsProcessed(state.iterations() * kBatch);
  benchmark::DoNotOptimize(subs.back().sum);
  benchmark::DoNotOptimize(peerSubs.back().sum);
}
BENCHMARK(BM_ChannelRaise)->ArgName("subscribers")->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

class Counter : public engine::Component {
 public:
  long long frames = 0;
  void Update() override { ++frames; }
};

void BM_EngineFrame(benchmark::State& state) {
  engine::Engine e;
  std::vector<engine::Component*> components;
  for (int i = 0; i < state.range(0); ++i)
    components.push_back(e.ActiveScene().CreateGameObject("c")->AddComponent<Counter>());
  e.Step(1 / 60.f);
  bench::Paired pair;
  for (auto _ : state) {
    pair.Ours(state, [&] { e.Step(1 / 60.f); });
    pair.Peer([&] {
      for (engine::Component* c : components) c->Update();
    });
  }
  pair.Report(state, true);
}
BENCHMARK(BM_EngineFrame)
    ->ArgName("components")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A component with a routine suspended on the next frame and a repeating timed call.
class Busy : public Counter {
 public:
  void Start() override {
    StartRoutine(Ticks());
    InvokeRepeating("tick", 1, 1, [this] { ++frames; });
  }

 private:
  engine::Routine Ticks() {
    for (;;) {
      co_await engine::Wait::NextFrame();
      ++frames;
    }
  }
};

// The peer of a teardown: the same number of plain objects, each owning one plain component,
// freed the plain way.
struct PlainComponent {
  virtual ~PlainComponent() = default;
  long long frames = 0;
};
struct PlainObject {
  std::string name = "c";
  std::unique_ptr<PlainComponent> component = std::make_unique<PlainComponent>();
};

// Loading an empty scene over one of N objects (OnDisable, OnDestroy and cleanup of each), timed
// in turns with freeing N plain objects; counters give the cost per object of each and the ratio.
template <class C>
void BM_SceneTeardown(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  engine::Engine e;
  bench::Paired pair;
  for (auto _ : state) {
    e.LoadScene("Full", [n](engine::Scene& scene) {
      for (int i = 0; i < n; ++i) scene.CreateGameObject("c")->AddComponent<C>();
    });
    e.Step(1 / 60.f);
    std::vector<std::unique_ptr<PlainObject>> plain;
    plain.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) plain.push_back(std::make_unique<PlainObject>());
    pair.Ours(state, [&] { e.LoadScene("Empty", [](engine::Scene&) {}); });
    pair.Peer([&] {
      plain.clear();
      benchmark::ClobberMemory();
    });
  }
  pair.ReportPerItem(state, n, "object");
}
void TeardownSizes(benchmark::internal::Benchmark* b) {
  b->ArgName("objects")->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_SceneTeardown<Counter>)->Name("BM_SceneTeardown")->Apply(TeardownSizes);
BENCHMARK(BM_SceneTeardown<Busy>)->Name("BM_SceneTeardownWithRoutines")->Apply(TeardownSizes);

}  // namespace

BENCHMARK_MAIN();
