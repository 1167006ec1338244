#include "scenes/MainScene.h"

#include "engine/render/Camera.h"

namespace scenes {

void BuildMainScene(engine::Scene& scene) {
  engine::GameObject* cameraObject = scene.CreateGameObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>();
}

void RegisterScenes(engine::Engine& engine) { engine.RegisterScene(kMainScene, BuildMainScene); }

}  // namespace scenes
