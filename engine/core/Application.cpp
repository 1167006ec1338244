#include "engine/core/Application.h"

#include "engine/core/Log.h"

namespace engine::Application {
namespace {

struct QuitState {
  std::function<void()> handler;
  bool quitting = false;
};

QuitState& S() {
  static QuitState state;
  return state;
}

}  // namespace

void Quit() {
  // Copied so that a handler that replaces itself does not destroy the running function.
  const std::function<void()> handler = S().handler;
  if (handler) {
    handler();
  } else {
    Log::Info("Application.Quit");
  }
}

void SetQuitHandler(std::function<void()> handler) { S().handler = std::move(handler); }

bool IsQuitting() { return S().quitting; }

void SetQuitting(bool quitting) { S().quitting = quitting; }

}  // namespace engine::Application
