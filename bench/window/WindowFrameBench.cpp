// The window's frame with the main scene and a table of coins: frame time under the software
// GL of the machine it runs on, and the draw calls per frame, which must not grow with the coins.
// Without a display the program runs itself again under Xvfb.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Options.h"
#include "app/Program.h"
#include "app/window/DesktopWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/Application.h"
#include "scenes/MainScene.h"

namespace {

void BM_WindowFrame(benchmark::State& state) {
  const int coins = static_cast<int>(state.range(0));
  char folder[] = "/tmp/plovinar-bench-XXXXXX";
  if (!::mkdtemp(folder)) state.SkipWithError("no temporary folder");
  engine::Application::SetPersistentDataPath(folder);
  app::Options options;
  engine::Engine engine;
  auto window = std::make_unique<app::DesktopWindow>(options, engine);
  scenes::RegisterScenes(engine);
  engine.LoadScene(scenes::kMainScene);
  // Coins lying on the table in a grid, sharing one material as the coin template's copies do.
  auto gold = std::make_shared<engine::Material>("Coin");
  gold->SetColor({0.95f, 0.78f, 0.2f, 1.0f});
  for (int i = 0; i < coins; ++i) {
    engine::GameObject* coin = engine.ActiveScene().CreateGameObject("Coin");
    coin->transform()->SetPosition({static_cast<float>(i % 20) * 0.25f - 2.4f, 0.3f, static_cast<float>(i / 20) * 0.25f});
    coin->transform()->SetLocalScale({0.22f, 0.02f, 0.22f});
    coin->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::Primitive(engine::PrimitiveType::Cylinder);
    coin->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Ref<engine::Material>(gold));
  }
  int frame = 0;
  for (int i = 0; i < 10; ++i) {  // settle the scene's start-up
    window->PollEvents(engine);
    engine.Step(app::kFrameTime);
    window->EndFrame(engine, ++frame);
  }
  for (auto _ : state) {
    window->PollEvents(engine);
    engine.Step(app::kFrameTime);
    window->EndFrame(engine, ++frame);
  }
  state.counters["draw_calls"] = window->drawCalls();
  state.counters["coins"] = coins;
  window.reset();
  engine.Quit();
  engine::Application::SetPersistentDataPath("");
  std::string rm = std::string("rm -rf ") + folder;
  if (std::system(rm.c_str()) != 0) state.SkipWithError("cannot remove the temporary folder");
}
BENCHMARK(BM_WindowFrame)->Arg(0)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("PLOVINAR_BENCH_UNDER_XVFB")) {
    ::setenv("PLOVINAR_BENCH_UNDER_XVFB", "1", 1);
    std::vector<char*> args = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                               const_cast<char*>("-screen 0 1280x1024x24"), argv[0]};
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    ::execvp("xvfb-run", args.data());
    return 1;  // no xvfb-run: nothing to draw on
  }
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
