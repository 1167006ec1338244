# No sources in this folder yet; add them with list(APPEND GAME_SOURCES Ad/File.cpp).
