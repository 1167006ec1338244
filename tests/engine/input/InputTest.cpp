/*
 * Drives the engine frame by frame and checks what game code reads from Input after events are
 * pushed in through InputInjector. Each test takes the same path: inject, run a frame, then read,
 * because injected events show up only in the snapshot of a later frame. Touches and keys move
 * through their phases as frames pass, so the number of Frame() calls between two checks is part
 * of what is tested. Within a test, keys and fingers stay down until released, so the loops over
 * cases release what they pressed.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/input/InputInjector.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class InputTest : public ::testing::Test {
 protected:
  // Runs exactly one step of kDt, so tests can count frames and compare a touch's deltaTime with
  // the same constant.
  void Frame() { engine.Step(kDt); }
  Engine engine;
};

TEST_F(InputTest, TouchGoesThroughItsPhasesOneFrameEach) {
  EXPECT_EQ(Input::touchCount(), 0);
  InputInjector::TouchBegin(3, {100, 200});
  EXPECT_EQ(Input::touchCount(), 0);  // not before the next snapshot
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 3);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.position, Vector2(100, 200));
  EXPECT_EQ(t.deltaPosition, Vector2(0, 0));

  Frame();
  // No event came for the finger since the last frame, so Began gives way to Stationary by itself.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  InputInjector::TouchMove(3, {110, 190});
  InputInjector::TouchMove(3, {120, 180});  // moves between snapshots merge
  Frame();
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.position, Vector2(120, 180));
  // The delta spans the whole frame, (120, 180) - (100, 200) = (20, -20), not just the (10, -10)
  // of the last move.
  EXPECT_EQ(t.deltaPosition, Vector2(20, -20));
  EXPECT_FLOAT_EQ(t.deltaTime, kDt);

  InputInjector::TouchMove(3, {120, 180});  // to where it already is
  Frame();
  // The phase follows from a change of position, not from the arrival of a move event.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  InputInjector::TouchEnd(3, {125, 180});
  Frame();
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  // The end event brings its own position, which can still be read in the Ended frame; the touch
  // leaves the list one frame later.
  EXPECT_EQ(t.position, Vector2(125, 180));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  // With no touch left, index 0 is out of range and throws instead of giving back an empty touch.
  EXPECT_THROW(Input::GetTouch(0), ArgumentOutOfRangeError);
}

TEST_F(InputTest, TapBetweenTwoFramesShowsBeganThenEnded) {
  InputInjector::Tap(0, {5, 5});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  // Begin and end both came before this snapshot, yet they are spread over two frames, so code
  // that polls once a frame sees both phases.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);

  // Ends and moves of a finger that is not down are ignored.
  InputInjector::TouchMove(9, {1, 1});
  InputInjector::TouchEnd(9);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SeveralFingersKeepTheOrderInWhichTheyBegan) {
  InputInjector::TouchBegin(7, {1, 1});
  Frame();
  InputInjector::TouchBegin(2, {2, 2});
  // Finger 7 began a frame earlier, so it keeps index 0 although its id is larger and its move is
  // injected after finger 2's begin.
  InputInjector::TouchMove(7, {3, 3});
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

  InputInjector::TouchCancel(7);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  Frame();
  // The canceled touch was listed for one frame and is now gone, which moves finger 2 from index 1
  // to 0. An index is therefore no lasting handle on a finger; fingerId is.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(InputTest, KeysGoDownHoldAndComeUp) {
  InputInjector::KeyDown(KeyCode::Space);
  Frame();
  // GetKeyDown and GetKeyUp report edges and hold for one frame. GetKey reports the state: true
  // from the press frame on and already false in the release frame.
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  InputInjector::KeyUp(KeyCode::Space);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));

  // Pressed and released between two frames: both edges in one frame, not held.
  InputInjector::KeyDown(KeyCode::E);
  InputInjector::KeyUp(KeyCode::E);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
  EXPECT_FALSE(Input::GetKey(KeyCode::E));
}

TEST_F(InputTest, AxesFromKeysAndInjectedValuesWithoutSmoothing) {
  // The held keys are pressed together, and injectedH is added to what they give for Horizontal. D
  // with 0.4 makes 1.4, which is cut to 1, and A with 0.4 makes -0.6. Opposite keys such as D and
  // LeftArrow cancel to 0.
  struct Case {
    std::vector<KeyCode> held;
    float injectedH;
    float horizontal;
    float vertical;
  };
  const Case cases[] = {
      {{}, 0.0f, 0.0f, 0.0f},
      {{KeyCode::RightArrow}, 0.0f, 1.0f, 0.0f},
      {{KeyCode::A}, 0.0f, -1.0f, 0.0f},
      {{KeyCode::D, KeyCode::LeftArrow}, 0.0f, 0.0f, 0.0f},
      {{KeyCode::W}, 0.0f, 0.0f, 1.0f},
      {{KeyCode::DownArrow, KeyCode::RightArrow}, 0.0f, 1.0f, -1.0f},
      {{}, 0.4f, 0.4f, 0.0f},
      {{KeyCode::D}, 0.4f, 1.0f, 0.0f},  // clamped
      {{KeyCode::A}, 0.4f, -0.6f, 0.0f},
  };
  for (const Case& c : cases) {
    for (KeyCode k : c.held) InputInjector::KeyDown(k);
    // Set on each pass, zero included, so that a case does not depend on the value injected by the
    // one before.
    InputInjector::SetAxis("Horizontal", c.injectedH);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);  // no smoothing: at once
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), c.vertical);
    // Releasing the keys lets the next case start with none held. Vertical has to be back at 0 in
    // the very next frame, without a decay.
    for (KeyCode k : c.held) InputInjector::KeyUp(k);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
  }
  // A name that has not been injected and is not a known axis throws. Injecting a value is enough
  // to make a new name such as "Stick X" readable.
  EXPECT_THROW(Input::GetAxis("Mouse Wheel"), ArgumentOutOfRangeError);
  InputInjector::SetAxis("Stick X", -0.5f);
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Stick X"), -0.5f);
}

TEST_F(InputTest, Fire1FromControlMouseOrInjection) {
  using Press = std::function<void(bool down)>;
  // Three ways to press the same button. The loop puts each through the same sequence and leaves
  // it released, so the next source starts with the button up and its press counts as a new edge.
  const Press sources[] = {
      [](bool down) { down ? InputInjector::KeyDown(KeyCode::LeftControl) : InputInjector::KeyUp(KeyCode::LeftControl); },
      [](bool down) { down ? InputInjector::MouseDown(0) : InputInjector::MouseUp(0); },
      [](bool down) { down ? InputInjector::ButtonDown("Fire1") : InputInjector::ButtonUp("Fire1"); },
  };
  for (const Press& press : sources) {
    press(true);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    Frame();
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    press(false);
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_FALSE(Input::GetButton("Fire1"));
    // Down and up between two frames: both in one frame.
    press(true);
    press(false);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_FALSE(Input::GetButton("Fire1"));
  }
  EXPECT_THROW(Input::GetButton("Jump"), ArgumentOutOfRangeError);
}

TEST_F(InputTest, MousePositionAndButtons) {
  InputInjector::MouseMove({320, 240});
  InputInjector::MouseDown(1);
  Frame();
  EXPECT_EQ(Input::mousePosition(), Vector3(320, 240, 0));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  // Mouse button 1 can also be read as a key, through KeyCode::Mouse1.
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // An index outside the known buttons throws; it does not just read as not pressed.
  EXPECT_THROW(Input::GetMouseButton(3), ArgumentOutOfRangeError);
}

// What a component sees in its Update, and an injection made inside a frame.
class Watcher : public Component {
 public:
  std::vector<int> counts;
  // Limits the injection to the first Update, so the later counts come from that one touch.
  bool injectOnce = true;
  void Update() override {
    counts.push_back(Input::touchCount());
    if (injectOnce) {
      injectOnce = false;
      InputInjector::TouchBegin(1, {0, 0});
    }
  }
};

TEST_F(InputTest, InjectionInsideAFrameShowsFromTheNextFrame) {
  auto* w = engine.ActiveScene().CreateGameObject("W")->AddComponent<Watcher>();
  // The touch is never ended, so after it appears the count stays at 1 for the remaining frames.
  engine.RunFrames(4);
  // The touch begun in the first frame's Update is seen from the second frame on.
  EXPECT_EQ(w->counts, (std::vector<int>{0, 1, 1, 1}));
}

}  // namespace
}  // namespace engine
