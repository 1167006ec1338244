#pragma once
// The frame loop shared by the window tests: a real DesktopWindow over the fixture's engine,
// frames run as the program runs them (events, one fixed frame, the frame drawn), left clicks
// pushed as SDL delivers them, screenshots read back, and the teardown (the window goes before
// the engine). Base is the fixture that owns `engine` and may have built a scene in it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/Program.h"
#include "app/window/DesktopWindow.h"
#include "engine/core/Engine.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/Application.h"
#include "support/TempFolder.h"

namespace windowtest {

// Runs attempt until it returns true (it had a display) or 10 s have passed; true when it did.
// The test's Xvfb can refuse a connection for a moment on a loaded machine; SDL then falls back
// to drawing off screen, which the window reports as no display.
inline bool WithDisplay(const std::function<bool()>& attempt) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!attempt()) {
    if (std::chrono::steady_clock::now() >= giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return true;
}

inline bool SaysNoDisplay(const std::string& text) { return text.find("No display for the window") != std::string::npos; }

// A fixture that owns only an engine.
class EngineTest : public ::testing::Test {
 protected:
  engine::Engine engine;
};

template <class Base>
class WindowFixture : public Base {
 protected:
  WindowFixture() {
    engine::Application::SetPersistentDataPath(dir / "data");
    std::string noDisplay;
    const bool opened = WithDisplay([&] {
      try {
        window = std::make_unique<app::DesktopWindow>(options, this->engine);
        return true;
      } catch (const std::runtime_error& e) {
        if (!SaysNoDisplay(e.what())) throw;
        noDisplay = e.what();
        return false;
      }
    });
    if (!opened) throw std::runtime_error(noDisplay);
  }
  ~WindowFixture() override {
    window.reset();
    engine::Application::SetPersistentDataPath("");
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      window->PollEvents(this->engine);
      this->engine.Step(app::kFrameTime);
      window->EndFrame(this->engine, ++frame);
    }
  }
  // A left click at a screen pixel (bottom-left origin), pushed as SDL delivers it (top-left).
  void Click(engine::Vector2 p) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.windowID = SDL_GetWindowID(window->window());
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = static_cast<int>(p.x);
      e.button.y = options.height - 1 - static_cast<int>(p.y);
      SDL_PushEvent(&e);
      Frames(2);
    }
  }
  std::shared_ptr<engine::Texture2D> Screenshot() {
    window->SaveScreenshotAfterNextFrame(dir / "shot.png");
    Frames(1);
    return engine::Texture2D::LoadFile(dir / "shot.png");
  }

  test_support::TempFolder dir;  // screenshots, and the data folder "data"
  app::Options options;          // the program's default size, 540x960
  std::unique_ptr<app::DesktopWindow> window;
  int frame = 0;
};

}  // namespace windowtest
