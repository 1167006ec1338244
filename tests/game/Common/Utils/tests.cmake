list(APPEND GAME_TESTS
  support/TestValidators.cpp
  game/Common/Utils/ScreenLoggerTest.cpp
  game/Common/Utils/SimpleEventManagerTest.cpp
  game/Common/Utils/StringUtilsTest.cpp
  game/Common/Utils/TextValidatorTest.cpp
  game/Common/Utils/UpdateSkyTest.cpp
)
