#pragma once
// Screen: the size of the drawing surface in pixels, its dots per inch and its orientation.
// Set by the front end when the window opens or changes, and by tests; read by cameras and the
// UI. Process-wide (the device's screen); tests that change it call Reset afterwards.
namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Screen {
 public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;
  static constexpr float kDefaultDpi = 96.0f;

  static int width() { return _width; }
  static int height() { return _height; }
  static float dpi() { return _dpi; }
  static ScreenOrientation orientation() { return _orientation; }

  // Sizes below 1 pixel are taken as 1, so aspect ratios stay finite.
  static void SetSize(int width, int height);
  static void SetDpi(float dpi) { _dpi = dpi; }
  // Back to 1080 x 1920 portrait at 96 dpi.
  static void Reset();

 private:
  static inline int _width = kDefaultWidth;
  static inline int _height = kDefaultHeight;
  static inline float _dpi = kDefaultDpi;
  static inline ScreenOrientation _orientation = ScreenOrientation::Portrait;
};

}  // namespace engine
