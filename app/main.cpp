// plovinar: the game, in a window or headless.
#include <string>
#include <vector>

#include "app/Program.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return app::Main(args);
}
