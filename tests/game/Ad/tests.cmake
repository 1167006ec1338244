list(APPEND GAME_TESTS
  game/Ad/RewardAdPromptTest.cpp
)
