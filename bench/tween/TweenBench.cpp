// Tween costs: 1,000 running tweens advanced by one frame (the tween phase alone, and a whole
// engine frame). The tweens loop forever so that every iteration does the same work: a quarter
// each of moves, scales, punches and shakes, eased in-out quadratic, on 1,000 root objects.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenModule.h"

namespace {

constexpr int kTweens = 1000;

void StartTweens(engine::Engine& e) {
  for (int i = 0; i < kTweens; ++i) {
    engine::Transform* t = e.ActiveScene().CreateGameObject("t")->transform();
    const float d = 0.5f + 0.001f * static_cast<float>(i);
    engine::Tween tween;
    switch (i % 4) {
      case 0:
        tween = engine::Tween::Move(t, {1.0f, 2.0f, 3.0f}, d);
        break;
      case 1:
        tween = engine::Tween::Scale(t, {2.0f, 2.0f, 2.0f}, d);
        break;
      case 2:
        tween = engine::Tween::PunchScale(t, {0.1f, 0.1f, 0.1f}, d, 1, 1.0f);
        break;
      default:
        tween = engine::Tween::ShakePosition(t, d, {0.5f, 0.5f, 0.0f});
        break;
    }
    tween.SetEase(engine::Ease::InOutQuad).SetLoops(-1, engine::LoopType::Yoyo);
  }
  e.Step(1 / 60.f);  // every tween has started
}

void BM_Advance1000Tweens(benchmark::State& state) {
  engine::Engine e;
  StartTweens(e);
  engine::TweenModule& tweens = e.GetModule<engine::TweenModule>();
  for (auto _ : state) {
    tweens.Animate();  // one frame's step of 1/60 s
    benchmark::ClobberMemory();
  }
  state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_Advance1000Tweens)->Unit(benchmark::kMicrosecond);

void BM_Frame1000Tweens(benchmark::State& state) {
  engine::Engine e;
  StartTweens(e);
  for (auto _ : state) e.Step(1 / 60.f);
}
BENCHMARK(BM_Frame1000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
