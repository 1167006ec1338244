#pragma once
// Times our code and its peer (the same work done the plain way) alternately in one benchmark
// loop, so that both see the same machine load. The benchmark's time is ours (manual time, so
// register it with ->UseManualTime()); counters give the peer's time per iteration and the ratio.
//   Paired pair;
//   for (auto _ : state) {
//     pair.Ours(state, [&] { ... });
//     pair.Peer([&] { ... });
//   }
//   pair.Report(state);
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace bench {

class Paired {
 public:
  template <class F>
  void Ours(benchmark::State& state, F&& work) {
    const double s = Time(work);
    _ours += s;
    state.SetIterationTime(s);
  }
  template <class F>
  void Peer(F&& work) {
    _peer += Time(work);
  }
  // Counters: peer time per iteration in the benchmark's unit of milliseconds or microseconds
  // ("peer_ms" / "peer_us") and ours / peer ("ratio").
  void Report(benchmark::State& state, bool microseconds = false) const {
    const double n = static_cast<double>(state.iterations());
    if (n <= 0 || _peer <= 0) return;
    state.counters[microseconds ? "peer_us" : "peer_ms"] = _peer / n * (microseconds ? 1e6 : 1e3);
    state.counters["ratio"] = _ours / _peer;
  }
  // Counters per item, for work of `items` items an iteration: our microseconds per item
  // ("us_per_<item>"), the peer's ("peer_us_per_<item>") and ours / peer ("ratio").
  void ReportPerItem(benchmark::State& state, double items, const std::string& item) const {
    const double n = static_cast<double>(state.iterations()) * items;
    if (n <= 0 || _peer <= 0) return;
    state.counters["us_per_" + item] = _ours / n * 1e6;
    state.counters["peer_us_per_" + item] = _peer / n * 1e6;
    state.counters["ratio"] = _ours / _peer;
  }

 private:
  template <class F>
  static double Time(F& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  double _ours = 0;
  double _peer = 0;
};

}  // namespace bench
