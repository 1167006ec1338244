list(APPEND GAME_TESTS
  game/Objects/Knocker/KnockerContentTest.cpp
  game/Objects/Knocker/KnockerManagerTest.cpp
  game/Objects/Knocker/KnockerTest.cpp
)
