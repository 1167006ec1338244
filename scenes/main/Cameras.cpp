// The main scene's cameras: the world camera in front of the table looking down at the
// character, and the UI camera.
#include "scenes/main/MainSections.h"

namespace scenes::main {
namespace {

// World camera: in front of the table, above it, looking down at it, so that on the reference
// screen the table spans the width but for a margin at each side and lies between the top bar
// and the controls (its front edge 38 % of the height up, its back edge 65 %), the standing
// character's head under the name card.
constexpr Vector3 kCameraPosition{0.0f, 1.02f, -0.9f};
constexpr Vector3 kCameraLookAt{0.0f, -0.28f, 0.2f};

}  // namespace

void BuildCameras(MainSceneParts& parts) {
  parts.mainCamera = kit::BuildWorldCamera(parts.scene, kCameraPosition, kCameraLookAt);

  parts.uiCamera = kit::BuildUICamera(parts.scene);
}

}  // namespace scenes::main
