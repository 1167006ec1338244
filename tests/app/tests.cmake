list(APPEND APP_TESTS
  app/InputScriptTest.cpp
  app/OptionsTest.cpp
  app/ProgramTest.cpp
)
