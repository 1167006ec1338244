// The main scene's cameras: the world camera in front of the table looking down at the
// character, and the UI camera.
#include "scenes/main/MainSections.h"

namespace scenes::main {
namespace {

// World camera: in front of the table, above it, looking down at the character.
constexpr Vector3 kCameraPosition{0.0f, 0.62f, -0.78f};
constexpr Vector3 kCameraLookAt{0.0f, -0.05f, 0.06f};

}  // namespace

void BuildCameras(MainSceneParts& parts) {
  parts.mainCamera = kit::BuildWorldCamera(parts.scene, kCameraPosition, kCameraLookAt);

  parts.uiCamera = kit::BuildUICamera(parts.scene);
}

}  // namespace scenes::main
