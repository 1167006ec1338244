list(APPEND GAME_TESTS
  game/Common/Extension/ScriptableObjectExtensionTest.cpp
)
