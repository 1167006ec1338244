list(APPEND WINDOW_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DesktopHaptics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlProgram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlRenderBackend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlTextureCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlyphAtlas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlAudioBackend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiPainter.cpp)
