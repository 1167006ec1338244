list(APPEND GAME_TESTS
  game/Common/AI/HitReactionTest.cpp
  game/Common/AI/HurtableTest.cpp
  game/Common/AI/PatrolBehaviorTest.cpp
  game/Common/AI/SimpleEntityTest.cpp
  game/Common/AI/TimedRandomPositionEntitySpawnerTest.cpp
)
