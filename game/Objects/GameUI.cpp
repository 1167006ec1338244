/*
 * Looks up the scene's UI root and picks the camera to use with or without one.
 */
#include "Objects/GameUI.h"

#include "Common/SceneService.h"
#include "engine/render/Camera.h"

namespace Objects {

GameUI* GameUI::Find() { return SceneService<GameUI>::Find(); }

engine::Camera* GameUI::Camera() {
  const GameUI* ui = Find();
  return ui ? ui->UICamera() : engine::Camera::main();
}

}  // namespace Objects
