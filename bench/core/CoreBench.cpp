// Engine core costs: a channel raise with 10 subscribers, and one frame of 1,000 components
// that each have an Update.
#include <benchmark/benchmark.h>

#include <memory>

#include "Common/Utils/EventChannels/ScriptableObjects/IntEventChannelSO.h"
#include "engine/core/Engine.h"

namespace {

struct Subscriber {
  long long sum = 0;
  void OnValue(int v) { sum += v; }
};

void BM_ChannelRaise10Subscribers(benchmark::State& state) {
  auto channel = std::make_shared<IntEventChannelSO>();
  Subscriber subs[10];
  for (auto& s : subs) channel->OnEventRaised.Add(&s, &Subscriber::OnValue);
  int v = 0;
  for (auto _ : state) {
    channel->RaiseEvent(++v);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(subs[9].sum);
}
BENCHMARK(BM_ChannelRaise10Subscribers);

class Counter : public engine::Component {
 public:
  long long frames = 0;
  void Update() override { ++frames; }
};

void BM_Frame1000UpdatingComponents(benchmark::State& state) {
  engine::Engine e;
  for (int i = 0; i < 1000; ++i) e.ActiveScene().CreateGameObject("c")->AddComponent<Counter>();
  e.Step(1 / 60.f);
  for (auto _ : state) e.Step(1 / 60.f);
}
BENCHMARK(BM_Frame1000UpdatingComponents)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
