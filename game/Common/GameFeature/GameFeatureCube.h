#pragma once
// GameFeatureCube: the cube that drops for a feature; tapping it asks for the feature.
//
// At creation, with a CubeTexture, the cube's own material gets the texture as "_MainTex" and
// color as "_Color". OnCollect collects as every collectable does (once, "Collectd <name>"
// logged), then invokes OnPickEvent (the scene turns it into an unlock request for featureName)
// and deactivates the cube; the cube is never destroyed.
#include <string>

#include "Objects/ICollectable.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

class GameFeatureCube : public Objects::ICollectable {
 public:
  std::string featureName;
  engine::Ref<engine::Sprite> CubeTexture;
  engine::Color color{1, 1, 1, 1};
  engine::SceneEvent<> OnPickEvent;

  void OnCollect() override;
  void Awake() override;
};
