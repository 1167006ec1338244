# No tests in this folder yet; add them with list(APPEND GAME_TESTS game/Common/GameFeature/FileTest.cpp).
