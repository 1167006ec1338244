list(APPEND ENGINE_SOURCES
  core/Component.cpp
  core/Engine.cpp
  core/Errors.cpp
  core/GameObject.cpp
  core/Log.cpp
  core/Object.cpp
  core/Prefab.cpp
  core/Routine.cpp
  core/Scene.cpp
  core/Time.cpp
  core/Transform.cpp
  core/TypeName.cpp
)
