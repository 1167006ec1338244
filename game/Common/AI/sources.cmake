list(APPEND GAME_SOURCES
  Common/AI/Entity/SimpleEntity.cpp
  Common/AI/HealthManager.cpp
  Common/AI/HitReaction.cpp
  Common/AI/Hurtable.cpp
  Common/AI/PatrolBehavior.cpp
  Common/AI/TimedRandomPositionEntitySpawner.cpp
)
