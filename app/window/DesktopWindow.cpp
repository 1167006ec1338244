/*
 * Opens an SDL window with an OpenGL context, connects the engine's backends to it and carries
 * input and pictures between the two. In a frame, PollEvents hands the queued SDL events to
 * HandleEvent and then brings text input in line with the focused field; EndFrame paints the UI
 * over the scene, takes a screenshot if one is due and swaps. The drawable size kept by UpdateSize
 * underlies the coordinate conversions. Mouse, finger and IME positions are converted between
 * SDL's top-left origin and the engine's bottom-left one.
 */
#include "app/window/DesktopWindow.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/InputScript.h"
#include "app/window/DesktopHaptics.h"
#include "app/window/GlRenderBackend.h"
#include "app/window/GlTextureCache.h"
#include "app/window/GlyphAtlas.h"
#include "app/window/SdlAudioBackend.h"
#include "app/window/UiPainter.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/Haptics.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/input/InputInjector.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIModule.h"

namespace app {

using engine::KeyCode;

// Letters, digits and function keys are mapped by offset, which needs both enums to number them
// consecutively: SDLK_c is SDLK_a + 2 and becomes KeyCode::A + 2. The rest go through the switch,
// and a key without an entry gives None, which HandleEvent does not pass to the key layer.
KeyCode DesktopWindow::KeyFromSdl(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN:
    // The keypad's Enter is folded into Return, so it submits an input field too.
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

// A constructor that throws does not get its destructor run, so the failure branches below undo by
// hand what has been set up so far.
DesktopWindow::DesktopWindow(const Options& options, engine::Engine& engine) : _options(options), _engine(engine) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw engine::ServiceError(std::string("No display for the window (") + SDL_GetError() + ")");
  }
  // SDL falls back to drawing off screen when there is no display; nobody would see the game,
  // so that counts as no display unless asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // With the offscreen driver in use and SDL_VIDEODRIVER unset this throws; with
  // SDL_VIDEODRIVER=offscreen the names match and the window is made.
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw engine::ServiceError("No display for the window");
  }
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  _window = SDL_CreateWindow("Plovinar", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!_window) {
    // Copied before the cleanup, since later SDL calls may replace the error text.
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw engine::ServiceError("Cannot open the window (" + why + ")");
  }
  _context = SDL_GL_CreateContext(_window);
  if (!_context) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw engine::ServiceError("No OpenGL 3.3 core context (" + why + ")");
  }
  SDL_GL_SetSwapInterval(0);  // the loop paces frames itself
  SDL_StopTextInput();        // on only while an input field has the focus

  // From here on a GL context is current, which the GL objects need. The painter is built last
  // because it is given references to the other two.
  _textures = std::make_unique<GlTextureCache>();
  _atlas = std::make_unique<GlyphAtlas>();
  _painter = std::make_unique<UiPainter>(*_atlas, *_textures);
  auto backend = std::make_unique<GlRenderBackend>(*_textures);
  // Kept as a plain pointer before ownership moves to the render module; UpdateSize and drawCalls
  // go through it.
  _backend = backend.get();
  engine.GetModule<engine::RenderModule>().SetBackend(std::move(backend));
  // The callback holds a bare pointer to the atlas, so the destructor has to clear it before the
  // atlas goes.
  engine::Label::SetMeasure([atlas = _atlas.get()](const std::string& text, int size) { return atlas->Measure(text, size); });
  // When no audio backend opens, the engine keeps the one it has and the window still works.
  if (auto audio = SdlAudioBackend::Open()) engine.GetModule<engine::AudioModule>().SetBackend(std::move(audio));
  engine::Haptics::SetBackend(std::make_unique<DesktopHaptics>());
  // Comes last because it writes through _backend and gives the engine its first screen size.
  UpdateSize();
}

// Order matters. The measure callback goes first because it points into the atlas. The render
// backend refers to the texture cache and deletes GL objects in its destructor, so it is replaced
// while the cache and the context still exist; the painter goes before the cache it refers to.
DesktopWindow::~DesktopWindow() {
  engine::Label::SetMeasure({});
  _engine.GetModule<engine::RenderModule>().SetBackend(nullptr);
  _engine.GetModule<engine::AudioModule>().SetBackend(nullptr);
  _painter.reset();
  _textures.reset();
  SDL_GL_DeleteContext(_context);
  SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Takes the size in drawable pixels, which on a high-DPI display can exceed the window size, and
// gives the same numbers to Screen and the render backend so that layout and viewport agree.
void DesktopWindow::UpdateSize() {
  SDL_GL_GetDrawableSize(_window, &_width, &_height);
  engine::Screen::SetSize(_width, _height);
  _backend->SetSurfaceSize(_width, _height);
}

// Converts window coordinates to engine pixels, aiming at the middle of the window unit. With an
// 800x600 window on a 1600x1200 drawable, (0, 0) becomes (1, 1199). The max calls prevent a
// division by zero.
engine::Vector2 DesktopWindow::ToScreen(int x, int y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(_window, &ww, &wh);
  const float sx = static_cast<float>(_width) / static_cast<float>(std::max(ww, 1));
  const float sy = static_cast<float>(_height) / static_cast<float>(std::max(wh, 1));
  // SDL counts from the top-left, the engine from the bottom-left.
  return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(_height) - (static_cast<float>(y) + 0.5f) * sy};
}

// Translates one event into injected input, a pause change or a size update. False is returned for
// quit and window close; unknown events are ignored and count as handled.
bool DesktopWindow::HandleEvent(engine::Engine& engine, const SDL_Event& e) {
  using engine::InputInjector;
  auto& ui = engine.GetModule<engine::UIModule>();
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return false;
        case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateSize(); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST: engine.SetApplicationPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetApplicationPaused(false); break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // fingers come as touch events
      // Engine numbering is 0 left, 1 right, 2 middle; further buttons give -1 and are dropped.
      const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      if (button < 0) break;
      const engine::Vector2 p = ToScreen(e.button.x, e.button.y);
      // The position goes in before the button, so a press is not seen at the old place.
      InputInjector::MouseMove(p);
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        InputInjector::MouseDown(button);
        if (button == 0) InputInjector::TouchBegin(0, p);
      } else {
        InputInjector::MouseUp(button);
        if (button == 0) InputInjector::TouchEnd(0, p);
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      const engine::Vector2 p = ToScreen(e.motion.x, e.motion.y);
      InputInjector::MouseMove(p);
      // Sent just while the left button is down, so touch 0 moves between its begin and its end.
      if (e.motion.state & SDL_BUTTON_LMASK) InputInjector::TouchMove(0, p);
      break;
    }
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      // The pointer position is asked for separately so that the scroll reaches what lies under
      // it; a wheel step of 1 becomes 30 units.
      SDL_GetMouseState(&x, &y);
      ui.InjectScroll(ToScreen(x, y), {static_cast<float>(e.wheel.x) * 30.0f, static_cast<float>(e.wheel.y) * 30.0f});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions from the top-left. On a 1920x1080 surface (0.25,
      // 0.25) becomes (480, 810).
      const engine::Vector2 p{e.tfinger.x * static_cast<float>(_width), (1.0f - e.tfinger.y) * static_cast<float>(_height)};
      if (e.type == SDL_FINGERDOWN) {
        // Numbers are reused: with fingers 1 and 2 down, lifting 1 lets the next finger become 1
        // again.
        int id = 1;
        while (true) {  // the lowest free number above the mouse's 0
          bool used = false;
          for (const auto& [f, n] : _fingers) used = used || n == id;
          if (!used) break;
          ++id;
        }
        _fingers[e.tfinger.fingerId] = id;
        InputInjector::TouchBegin(id, p);
      } else if (auto it = _fingers.find(e.tfinger.fingerId); it != _fingers.end()) {
        // Reached just for fingers whose press was recorded; a motion or lift of an unknown finger
        // is dropped.
        if (e.type == SDL_FINGERMOTION) {
          InputInjector::TouchMove(it->second, p);
        } else {
          InputInjector::TouchEnd(it->second, p);
          _fingers.erase(it);
        }
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const KeyCode key = KeyFromSdl(e.key.keysym.sym);
      if (e.type == SDL_KEYDOWN) {
        // Editing keys repeat while held; the key layer sees one press.
        if (ui.focused() && _composition.empty()) {
          // These keys edit the field when no composition is open, since during one they belong to
          // the IME. Backspace also acts on key repeat, so holding it keeps deleting, while Return
          // and Escape need a fresh press.
          if (key == KeyCode::Backspace) ui.InjectKey(engine::UIKey::Backspace);
          if (key == KeyCode::Return && !e.key.repeat) ui.InjectKey(engine::UIKey::Enter);
          if (key == KeyCode::Escape && !e.key.repeat) ui.Focus(nullptr);
        }
        if (key != KeyCode::None && !e.key.repeat) InputInjector::KeyDown(key);
      } else if (key != KeyCode::None) {
        InputInjector::KeyUp(key);
      }
      break;
    }
    case SDL_TEXTINPUT:
      // Committed text replaces the composition, so the preview must go or EndFrame would draw it
      // beside the real text.
      _composition.clear();
      ui.InjectText(e.text.text);
      break;
    case SDL_TEXTEDITING: _composition = e.edit.text; break;
    default: break;
  }
  return true;
}

// Switches SDL text input on and off as the focus comes and goes, and tells the IME where the
// field is. _textInput remembers the last state, so SDL is called on a change and not in every
// frame.
void DesktopWindow::UpdateTextInput(engine::Engine& engine) {
  auto& ui = engine.GetModule<engine::UIModule>();
  engine::InputField* field = ui.focused();
  if (field && !_textInput) {
    SDL_StartTextInput();
    _textInput = true;
  } else if (!field && _textInput) {
    SDL_StopTextInput();
    _textInput = false;
    _composition.clear();
    // Forgetting the rectangle makes the next focused field send its own, even if it lies in the
    // same place.
    _textInputRect.reset();
  }
  if (!field) return;
  // The IME shows its candidates beside this rectangle: the field as last drawn, in window
  // coordinates (from the top-left).
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool any = false;
  for (const engine::UIDrawItem& item : ui.drawList()) {
    if (!item.source || !item.source->transform()->IsChildOf(field->transform())) continue;
    for (const engine::Vector2& c : item.corners) {
      // The first corner seeds the box; starting from the zeros would stretch it to the screen's
      // origin.
      x0 = any ? std::min(x0, c.x) : c.x;
      x1 = any ? std::max(x1, c.x) : c.x;
      y0 = any ? std::min(y0, c.y) : c.y;
      y1 = any ? std::max(y1, c.y) : c.y;
      any = true;
    }
  }
  // A field not yet in the draw list has no box, so the earlier rectangle stays until it is drawn.
  if (!any) return;
  int ww = 1, wh = 1;
  SDL_GetWindowSize(_window, &ww, &wh);
  const float sx = static_cast<float>(ww) / static_cast<float>(std::max(_width, 1));
  const float sy = static_cast<float>(wh) / static_cast<float>(std::max(_height, 1));
  SDL_Rect r;
  r.x = static_cast<int>(std::lround(x0 * sx));
  // y1 is the upper edge counted from the bottom. With _height 1200, y1 1100 and a scale of 0.5,
  // the top lands at (1200 - 1100) * 0.5 = 50.
  r.y = static_cast<int>(std::lround((static_cast<float>(_height) - y1) * sy));
  r.w = static_cast<int>(std::lround((x1 - x0) * sx));
  r.h = static_cast<int>(std::lround((y1 - y0) * sy));
  if (_textInputRect && _textInputRect->x == r.x && _textInputRect->y == r.y && _textInputRect->w == r.w &&
      _textInputRect->h == r.h)
    return;
  _textInputRect = r;
  SDL_SetTextInputRect(&r);
}

bool DesktopWindow::PollEvents(engine::Engine& engine) {
  SDL_Event e;
  // HandleEvent stands before && open in the loop below, so events queued behind a close are still
  // handled and a later one cannot turn the result back to true.
  bool open = true;
  while (SDL_PollEvent(&e)) open = HandleEvent(engine, e) && open;
  // Runs after the queue is empty, so it sees the focus the events left behind.
  UpdateTextInput(engine);
  return open;
}

// Finishes the picture after the scene has been drawn: UI, then screenshot, then swap.
void DesktopWindow::EndFrame(engine::Engine& engine, int frame) {
  auto& ui = engine.GetModule<engine::UIModule>();
  // Points at the engine's list, so the copy is paid for just while a composition is open.
  const std::vector<engine::UIDrawItem>* items = &ui.drawList();
  std::vector<engine::UIDrawItem> withComposition;
  if (!_composition.empty()) {
    // The text being composed, drawn over the focused field until the IME commits it.
    withComposition = ui.drawList();
    for (const engine::UIDrawItem& item : ui.drawList()) {
      // The field's first text item serves as the model for position and font. The loop walks the
      // original list, so the push_back cannot invalidate it, and the break keeps the preview to
      // one item.
      if (item.kind != engine::UIDrawItem::Kind::Text || !ui.focused()) continue;
      if (item.source && item.source->transform()->IsChildOf(ui.focused()->transform())) {
        engine::UIDrawItem c = item;
        c.text = _composition;
        c.alignment = engine::TextAnchor::MiddleRight;
        c.color.a *= 0.7f;
        withComposition.push_back(c);
        break;
      }
    }
    items = &withComposition;
  }
  _painter->Draw(*items, _width, _height);
  // --screenshot needs a frame count as well, and fires on the frame whose number equals it.
  if (!_options.screenshot.empty() && _options.frames && frame == *_options.frames) _pendingShot = _options.screenshot;
  if (!_pendingShot.empty()) {
    // Must come before the swap, after which the back buffer's contents are undefined.
    SaveScreenshot(_pendingShot);
    _pendingShot.clear();
  }
  SDL_GL_SwapWindow(_window);
}

void DesktopWindow::SaveScreenshot(const std::string& path) const {
  engine::Texture2D shot(_width, _height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  // GL reads the bottom row first, as Texture2D keeps its rows.
  glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, shot.pixels().data());
  // Alpha is byte 3, 7, 11 and so on; blending may leave other values there, and 255 makes the PNG
  // opaque.
  for (size_t i = 3; i < shot.pixels().size(); i += 4) shot.pixels()[i] = 255;
  shot.SavePNG(path);
}

int DesktopWindow::drawCalls() const { return _backend->drawCalls() + _painter->drawCalls(); }

// Turns any standard exception from the constructor into a logged error and null, so the caller
// has to test the result.
std::unique_ptr<FrontEnd> MakeDesktopWindow(const Options& options, engine::Engine& engine) {
  try {
    return std::make_unique<DesktopWindow>(options, engine);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(e.what()) + "; run with --headless where there is no display");
    return nullptr;
  }
}

}  // namespace app
