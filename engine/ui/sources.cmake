list(APPEND ENGINE_SOURCES
  ui/Canvas.cpp
  ui/FloatingText.cpp
  ui/Graphic.cpp
  ui/RectTransform.cpp
)
