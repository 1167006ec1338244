list(APPEND WINDOW_TESTS
  app/window/GlyphAtlasTest.cpp
  app/window/SdlAudioBackendTest.cpp
  app/window/MainSceneWindowTest.cpp
  app/window/WindowTest.cpp
)
