list(APPEND APP_TESTS
  app/InputScriptTest.cpp
  app/OptionsTest.cpp
  app/PlayerProgramTest.cpp
  app/ProgramTest.cpp
  app/ServerCommandLineTest.cpp
)
