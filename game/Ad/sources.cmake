list(APPEND GAME_SOURCES
  Ad/RewardAdInterface.cpp
  Ad/PromptRewardAdPanel.cpp
  Ad/DoThisAfterAdButton.cpp
)
