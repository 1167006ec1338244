# No sources in this folder yet; add them with list(APPEND GAME_SOURCES TapTap/File.cpp).
