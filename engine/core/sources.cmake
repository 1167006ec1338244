list(APPEND ENGINE_SOURCES
  core/ActivationBatch.cpp
  core/Component.cpp
  core/Engine.cpp
  core/Errors.cpp
  core/GameObject.cpp
  core/Log.cpp
  core/Object.cpp
  core/Prefab.cpp
  core/Routine.cpp
  core/Scene.cpp
  core/Task.cpp
  core/Time.cpp
  core/Transform.cpp
  core/TypeName.cpp
  core/Utf8.cpp
  core/Wait.cpp
)
