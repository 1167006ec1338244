#pragma once
// GameManager: the scene singleton that ends the game. ExitGame asks the engine to quit, which
// disables every component (the saves hang on that) before anything is destroyed.
#include "Common/GenericSingletonClass.h"

class GameManager : public GenericSingletonClass<GameManager> {
 public:
  // Bound to the exit button in the scene.
  void ExitGame();
};
