/*
 * Records SIGINT or SIGTERM in a flag for polling.
 */
#include "app/QuitSignal.h"

#include <csignal>
#include <initializer_list>

namespace app {
namespace {

volatile std::sig_atomic_t gReceived = 0;

extern "C" void OnQuitSignal(int signal) { gReceived = signal; }

void SetHandler(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

}  // namespace

void QuitSignal::Install() {
  // Cleared before the handlers go in; a signal arriving right after installation is then kept.
  gReceived = 0;
  for (int s : {SIGINT, SIGTERM}) SetHandler(s, OnQuitSignal, SA_RESETHAND | SA_RESTART);
}

void QuitSignal::Uninstall() {
  // Default handlers return before the flag is cleared, so no late signal can set it again.
  for (int s : {SIGINT, SIGTERM}) SetHandler(s, SIG_DFL, 0);
  gReceived = 0;
}

int QuitSignal::Received() { return gReceived; }

}  // namespace app
