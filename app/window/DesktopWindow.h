#pragma once
// DesktopWindow: the program's window body. An SDL2 window with an OpenGL 3.3 core context; the
// engine's frame is drawn by GlRenderBackend in the render phase, the UI draw list on top after
// the frame, then the picture is shown.
//
// Input: the left mouse button is touch 0 (and Mouse0, so also "Fire1"); SDL touch fingers are
// touches 1, 2, ...; keys reach the key layer (arrows/WASD make the axes, left Ctrl "Fire1");
// typed text (IME composition shown in the focused field until it is committed), BackSpace and
// Return go to the focused input field, Escape leaves it. Minimising the window or losing focus
// raises the engine's application-pause signal, getting it back lowers it; closing the window
// ends the loop, which quits in order. The window size is the engine's screen size.
#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "app/Program.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {
class Engine;
}

namespace app {

class GlRenderBackend;
class GlTextureCache;
class GlyphAtlas;
class UiPainter;

class DesktopWindow : public FrontEnd {
 public:
  // Opens the window and installs the drawing, sound, haptics and text-measure backends into
  // engine. Throws engine::ServiceError when no window or GL 3.3 context can be made.
  DesktopWindow(const Options& options, engine::Engine& engine);
  // Puts the engine's null backends back before the GL context goes.
  ~DesktopWindow() override;

  bool PollEvents(engine::Engine& engine) override;
  void EndFrame(engine::Engine& engine, int frame) override;
  bool Realtime() const override { return true; }

  // Handles one SDL event (PollEvents feeds each); false when it closes the program.
  bool HandleEvent(engine::Engine& engine, const SDL_Event& event);
  // Reads the picture drawn (before it is swapped) into a PNG file. Throws IOError.
  void SaveScreenshot(const std::string& path) const;
  // Writes the next frame's picture to path (as --screenshot does for its frame).
  void SaveScreenshotAfterNextFrame(std::string path) { _pendingShot = std::move(path); }
  GlyphAtlas& atlas() { return *_atlas; }
  // Draw calls of the last frame: the scene's and the UI's.
  int drawCalls() const;
  SDL_Window* window() const { return _window; }
  // Where the IME is told the focused input field is (window coordinates), while one has focus.
  const std::optional<SDL_Rect>& textInputRect() const { return _textInputRect; }

  // The key of an SDL key code, or KeyCode::None.
  static engine::KeyCode KeyFromSdl(SDL_Keycode key);

 private:
  void UpdateSize();
  void UpdateTextInput(engine::Engine& engine);
  engine::Vector2 ToScreen(int x, int y) const;

  Options _options;
  engine::Engine& _engine;
  SDL_Window* _window = nullptr;
  SDL_GLContext _context = nullptr;
  std::unique_ptr<GlTextureCache> _textures;
  std::unique_ptr<GlyphAtlas> _atlas;
  std::unique_ptr<UiPainter> _painter;
  GlRenderBackend* _backend = nullptr;  // owned by the engine's render module
  int _width = 0, _height = 0;
  bool _textInput = false;
  std::optional<SDL_Rect> _textInputRect;
  std::string _composition;
  std::string _pendingShot;
  std::map<SDL_FingerID, int> _fingers;
};

// Makes the window for the program (logged error and null when it cannot open).
std::unique_ptr<FrontEnd> MakeDesktopWindow(const Options& options, engine::Engine& engine);

}  // namespace app
