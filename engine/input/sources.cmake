list(APPEND ENGINE_SOURCES
  input/Input.cpp
  input/InputInjector.cpp
  input/InputModule.cpp
)
