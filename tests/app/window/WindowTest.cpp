// The real window under a display (Xvfb with Mesa's software GL in CI): what the player sees,
// mouse clicks and typing pushed as SDL events, lifecycle signals and closing the window.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Program.h"
#include "app/window/DesktopWindow.h"
#include "app/window/GlyphAtlas.h"
#include "app/window/SdlAudioBackend.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "WindowFixture.h"
#include "WindowTestScene.h"

namespace {

using windowtest::Built;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class PauseWatcher : public engine::Component {
 public:
  static inline std::string heard;
  void OnApplicationPause(bool paused) override { heard += paused ? "P" : "R"; }
};

class WindowTest : public windowtest::WindowFixture<windowtest::EngineTest> {
 protected:
  WindowTest() {
    engine.RegisterScene("WindowTest", windowtest::Build);
    engine.LoadScene("WindowTest");
  }
};

engine::Color At(const engine::Texture2D& shot, engine::Vector3 screen) {
  return shot.GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

// Pixels in a screen rectangle that are much brighter than the dark panel behind the text.
int BrightPixels(const engine::Texture2D& shot, const engine::RectTransform* rt) {
  engine::Vector3 c[4];
  rt->GetWorldCorners(c);
  int bright = 0;
  for (int y = static_cast<int>(c[0].y); y < static_cast<int>(c[1].y); ++y)
    for (int x = static_cast<int>(c[0].x); x < static_cast<int>(c[3].x); ++x)
      if (shot.GetPixel(x, y).r > 0.6f) ++bright;
  return bright;
}

TEST_F(WindowTest, TheFrameShowsTheSceneWhereTheCameraPutsItAndTheUIOnTop) {
  Frames(3);
  const auto picture = Screenshot();
  const engine::Texture2D& shot = *picture;
  ASSERT_EQ(shot.width(), 540);
  ASSERT_EQ(shot.height(), 960);
  const engine::Camera& cam = *Built().camera;

  const engine::Color background = shot.GetPixel(5, 500);
  EXPECT_GT(background.g, background.r + 0.2f) << "the camera's clear colour";

  // The table's top face, in front of the character: brown (red over green over blue).
  const engine::Color table = At(shot, cam.WorldToScreenPoint({1.8f, 0.2f, -1.2f}));
  EXPECT_GT(table.r, table.g + 0.05f);
  EXPECT_GT(table.g, table.b + 0.03f);
  // The character's right half, clear of the shadow copy: red.
  const engine::Color body = At(shot, cam.WorldToScreenPoint({0.3f, 1.6f, 0.0f}));
  EXPECT_GT(body.r, 0.4f);
  EXPECT_LT(body.g, body.r * 0.4f);
  // The half-alpha blue copy blends with what is behind it: the red body, the green background.
  const engine::Color overBody = At(shot, cam.WorldToScreenPoint({-0.3f, 1.4f, -1.05f}));
  const engine::Color overSky = At(shot, cam.WorldToScreenPoint({-0.7f, 1.4f, -1.05f}));
  for (const engine::Color& c : {overBody, overSky}) {
    EXPECT_GT(c.b, 0.25f) << "blue is laid over";
    EXPECT_LT(c.b, 0.75f) << "but not opaque";
  }
  EXPECT_GT(overBody.r, overSky.r + 0.03f) << "red shows through over the body";
  EXPECT_GT(overSky.g, overBody.g + 0.1f) << "green shows through over the background";

  // The counter's digits and the Chinese label have text pixels on their dark panels.
  const int digits = BrightPixels(shot, Built().counter), chinese = BrightPixels(shot, Built().chinese);
  EXPECT_GT(digits, 100);
  EXPECT_GT(chinese, 200);
  EXPECT_LT(digits, 200 * 60 / 2) << "text, not a filled panel";
}

// A picture whose pixels change after it was first drawn is drawn with the new pixels.
TEST_F(WindowTest, APictureIsDrawnWithItsPixelsAsTheyAreNow) {
  auto texture = std::make_shared<engine::Texture2D>(4, 4, "changing");
  texture->Fill({1, 0, 0, 1});
  const auto sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4), {0.5f, 0.5f});
  auto* rt = windowtest::Element(engine.ActiveScene(), Built().counter->parent(), "Picture", {20, 400}, {60, 60});
  rt->gameObject()->AddComponent<engine::Image>()->SetSprite(engine::Ref<engine::Sprite>(sprite.get()));
  Frames(2);
  EXPECT_GT(Screenshot()->GetPixel(50, 430).r, 0.9f);
  texture->Fill({0, 0, 1, 1});
  Frames(1);
  const engine::Color now = Screenshot()->GetPixel(50, 430);
  EXPECT_GT(now.b, 0.9f);
  EXPECT_LT(now.r, 0.1f);
  // Written through pixels(): green added to every pixel.
  for (size_t i = 0; i < texture->pixels().size(); i += 4) texture->pixels()[i + 1] = 255;
  Frames(1);
  EXPECT_GT(Screenshot()->GetPixel(50, 430).g, 0.9f);
}

TEST_F(WindowTest, LayoutMeasuresWithTheFontThatDraws) {
  Frames(1);  // the scene's texts are in the atlas
  // The window installs its font's measure: proportional, unlike the headless one.
  engine::GameObject* go = engine.ActiveScene().CreateGameObject<engine::RectTransform>("m", Built().counter->parent());
  static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({100, 100});
  engine::Label* label = go->AddComponent<engine::Label>();
  label->fontSize = 40;
  label->SetText("iii");
  const engine::Vector2 narrow = label->PreferredSize();
  label->SetText("WWW");
  const engine::Vector2 wide = label->PreferredSize();
  EXPECT_LT(narrow.x * 2, wide.x);
  EXPECT_EQ(wide, window->atlas().Measure("WWW", 40));
  // A character never shown before is rasterised when a text needs it.
  const int before = window->atlas().glyphCount();
  label->SetText("龘");
  Frames(1);
  EXPECT_EQ(window->atlas().glyphCount(), before + 1);
}

TEST_F(WindowTest, ClicksTypingPauseAndClosingAsAPlayerDoes) {
  Frames(2);
  engine.ActiveScene().CreateGameObject("watcher")->AddComponent<PauseWatcher>();
  PauseWatcher::heard.clear();

  Click({270, 90});  // the knock button
  EXPECT_EQ(Built().saver->clicks, 1);

  Click({270, 235});  // the name field takes the focus, then typed text
  ASSERT_TRUE(Built().saver->name->isFocused());
  Frames(1);
  // The IME is told where the field is: x 70-470, y 200-270 from the bottom of the 960 high window.
  ASSERT_TRUE(window->textInputRect());
  EXPECT_EQ(window->textInputRect()->x, 70);
  EXPECT_EQ(window->textInputRect()->y, 960 - 270);
  EXPECT_EQ(window->textInputRect()->w, 400);
  EXPECT_EQ(window->textInputRect()->h, 70);
  for (const char* text : {"小", "明", "x"}) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
    SDL_PushEvent(&e);
  }
  SDL_Event back{};
  back.type = SDL_KEYDOWN;
  back.key.keysym.sym = SDLK_BACKSPACE;
  SDL_PushEvent(&back);
  Frames(2);
  EXPECT_EQ(Built().saver->name->text(), "小明");

  for (Uint8 kind : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED,
                     SDL_WINDOWEVENT_RESTORED}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.windowID = SDL_GetWindowID(window->window());
    SDL_PushEvent(&e);
    Frames(1);
  }
  EXPECT_EQ(PauseWatcher::heard, "PRPR");

  // Keys feed the key and axis layer; a finger on a touch screen is a touch after the mouse's 0.
  for (SDL_Keycode key : {SDLK_RIGHT, SDLK_LCTRL}) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 77;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  SDL_PushEvent(&finger);
  Frames(1);
  EXPECT_EQ(engine::Input::GetAxis("Horizontal"), 1.0f);
  EXPECT_TRUE(engine::Input::GetButton("Fire1"));
  ASSERT_EQ(engine::Input::touchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(engine::Input::GetTouch(0).position, engine::Vector2(270, 720));

  // The layout follows the window's size.
  SDL_SetWindowSize(window->window(), 600, 800);
  Frames(2);
  EXPECT_EQ(engine::Screen::width(), 600);
  EXPECT_EQ(engine::Screen::height(), 800);

  // Closing the window ends the program's loop, which quits in order: the save is written.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  app::Options run = options;
  run.frames = 600;
  EXPECT_LT(app::RunFrames(engine, run, nullptr, *window), 600);
  EXPECT_TRUE(engine.HasQuit());
  EXPECT_EQ(ReadFile(dir / "data/save.txt"), "1 小明");
}

// Without a device (no such driver; ALSA on a machine without a sound card) the game says so in
// one log line and nothing else reaches the terminal, not even the sound library's own errors.
TEST_F(WindowTest, NoAudioDeviceMeansSilenceAndOneLogLine) {
  engine.GetModule<engine::AudioModule>().SetBackend(nullptr);  // the window's device: each open starts afresh
  for (const char* driver : {"no-such-driver", "alsa"}) {
    SCOPED_TRACE(driver);
    ::setenv("SDL_AUDIODRIVER", driver, 1);
    engine::LogCapture log;
    const std::string errors = dir / (std::string(driver) + ".err");
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    std::FILE* file = std::fopen(errors.c_str(), "w");
    ASSERT_NE(file, nullptr);
    ::dup2(::fileno(file), STDERR_FILENO);
    auto backend = app::SdlAudioBackend::Open();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::fclose(file);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (backend) continue;  // this machine has a sound card for that driver
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("the game runs in silence"), std::string::npos);
    EXPECT_EQ(ReadFile(errors), "");
  }
}

// The program itself: --screenshot writes the N-th frame as PNG and quits in order.
TEST(WindowProgramTest, ScreenshotOptionWritesThatFrameAndQuits) {
  test_support::TempFolder dir;
  int status = -1;
  windowtest::WithDisplay([&] {
    auto child = test_support::ChildProcess::Spawn(
        PLOVINAR_PROGRAM, {"--frames", "3", "--screenshot", dir / "shot.png", "--data-dir", dir / "data", "--size", "300x500"},
        dir / "out.txt");
    status = child.Wait();
    return !windowtest::SaysNoDisplay(ReadFile(dir / "out.txt"));
  });
  EXPECT_EQ(status, 0) << ReadFile(dir / "out.txt");
  const auto shot = engine::Texture2D::LoadFile(dir / "shot.png");
  EXPECT_EQ(shot->width(), 300);
  EXPECT_EQ(shot->height(), 500);
}

}  // namespace
