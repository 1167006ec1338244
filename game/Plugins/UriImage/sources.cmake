list(APPEND GAME_SOURCES
  Plugins/UriImage/Script/RunTime/UriImage.cpp
  Plugins/UriImage/Script/RunTime/UriImage_Setting.cpp
  Plugins/UriImage/Script/RunTime/UriSpriteLoader.cpp
)
