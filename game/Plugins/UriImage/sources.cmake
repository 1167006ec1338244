# No sources in this folder yet; add them with list(APPEND GAME_SOURCES Plugins/UriImage/File.cpp).
