#pragma once
// Time: the clock of the current frame. Set by Engine::Step; read by everything else.
// time() and unscaledTime() are the sums of the frame deltas, so runs with a fixed dt are exact
// and repeatable.
namespace engine {

class Time {
 public:
  static float deltaTime() { return static_cast<float>(_deltaTime); }
  static float unscaledDeltaTime() { return static_cast<float>(_unscaledDeltaTime); }
  static float time() { return static_cast<float>(_time); }
  static double timeAsDouble() { return _time; }
  static float unscaledTime() { return static_cast<float>(_unscaledTime); }
  static double unscaledTimeAsDouble() { return _unscaledTime; }
  static float realtimeSinceStartup() { return static_cast<float>(_unscaledTime); }
  static float fixedDeltaTime() { return _fixedDeltaTime; }
  static void SetFixedDeltaTime(float dt) { _fixedDeltaTime = dt; }
  static float fixedTime() { return static_cast<float>(_fixedTime); }
  static float timeScale() { return _timeScale; }
  static void SetTimeScale(float s) { _timeScale = s < 0 ? 0 : s; }
  static int frameCount() { return _frameCount; }
  // True while fixed steps run (deltaTime() then reads fixedDeltaTime()).
  static bool inFixedTimeStep() { return _inFixedStep; }

  // Engine use: start a new frame / a fixed step, and reset for a new engine.
  static void BeginFrame(double dt);
  static void BeginFixedStep();
  static void EndFixedStep();
  static void Reset();

 private:
  static inline double _deltaTime = 0;
  static inline double _unscaledDeltaTime = 0;
  static inline double _frameDelta = 0;
  static inline double _time = 0;
  static inline double _unscaledTime = 0;
  static inline double _fixedTime = 0;
  static inline float _fixedDeltaTime = 0.02f;
  static inline float _timeScale = 1;
  static inline int _frameCount = 0;
  static inline bool _inFixedStep = false;
};

}  // namespace engine
