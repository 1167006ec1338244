// plovinar: the game, in a window or headless.
#include <string>
#include <vector>

#include "app/Program.h"
#include "app/window/DesktopWindow.h"

int main(int argc, char** argv) {
  app::SetWindowFactory(app::MakeDesktopWindow);
  std::vector<std::string> args(argv + 1, argv + argc);
  return app::Main(args);
}
