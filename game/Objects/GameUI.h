#pragma once
// GameUI: the UI root as the scene's objects reach it: the knocker asks for its name through the
// text-entry dialog, collected coins fly to the coin counter, world-space cards look through the
// UI camera. UIControl implements it; objects find it through SceneService and include nothing
// of the UI, which builds on them.
#include <memory>

class UserTextInputPanelSetupData;
namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace Objects {

class GameUI {
 public:
  virtual ~GameUI() = default;

  // The camera the UI is seen through.
  virtual engine::Camera* UICamera() const = 0;
  // Where collected coins fly to (null when none is set).
  virtual engine::RectTransform* CoinCounter() const = 0;
  // Opens the text-entry dialog with setup.
  virtual void AskForText(std::shared_ptr<UserTextInputPanelSetupData> setup) = 0;

  // The scene's UI root, or null.
  static GameUI* Find();
  // The UI root's camera, or the main camera when the scene has no UI root.
  static engine::Camera* Camera();
};

}  // namespace Objects
