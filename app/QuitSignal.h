#pragma once
// SIGINT and SIGTERM turned into a flag that the main loop reads, so the quit runs in order on
// the main thread (a signal handler may only set a flag).
namespace app {

class QuitSignal {
 public:
  // Installs the handlers. Each handler resets itself, so a second signal of the same kind
  // ends the program the default way if the ordered quit hangs.
  static void Install();
  // Puts the default handlers back and clears the flag.
  static void Uninstall();
  // The signal number received since Install, or 0.
  static int Received();
};

}  // namespace app
