list(APPEND ENGINE_TESTS
  engine/ui/ControlsTest.cpp
  engine/ui/FloatingTextTest.cpp
  engine/ui/HitTestTest.cpp
  engine/ui/LayoutTest.cpp
  engine/ui/RectTransformTest.cpp
  engine/ui/StickAndHoldButtonTest.cpp
  engine/ui/TutorialTest.cpp
  engine/ui/UITemplateTest.cpp
)
