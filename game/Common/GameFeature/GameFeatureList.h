#pragma once
// GameFeatureList: the authored features, read from content ("Features/GameFeatures.json"):
// each feature's name, the knock count that drops its cube, the cube's colour, and the objects
// the feature switches on (simple shapes; the first may carry a particle effect, sized in
// metres like the scene).
//
//   { "features": [ { "name": "Lanterns", "knockCount": 3, "cubeColor": [r, g, b],
//                     "objects": [ { "name": "LanternLeft", "shape": "Sphere" | "Cube" | "Cylinder",
//                                    "position": [x, y, z], "scale": [x, y, z], "color": [r, g, b],
//                                    "rotation": [x, y, z] (degrees; optional) }, ... ],
//                     "particles": { "size": m, "speed": m/s, "lifetime": s, "rate": per s,
//                                    "color": [r, g, b, a] } }, ... ] }
//
// Unknown members, unknown shapes and a feature without objects are errors (engine::JsonError).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/storage/ContentReader.h"

namespace Common::GameFeature {

class GameFeatureList : public engine::Asset {
 public:
  using engine::Asset::Asset;

  struct Shape {
    std::string name;
    engine::PrimitiveType shape = engine::PrimitiveType::Cube;
    engine::Vector3 position;
    engine::Vector3 scale = engine::Vector3::One();
    engine::Color color;
    engine::Vector3 rotation;  // Euler angles in degrees
  };
  struct Particles {
    float size = 0.0f;
    float speed = 0.0f;
    float lifetime = 0.0f;
    float rate = 0.0f;
    engine::Color color;
  };
  struct Feature {
    std::string name;
    int knockCount = 0;
    engine::Color cubeColor;
    std::vector<Shape> objects;
    std::optional<Particles> particles;
  };

  std::vector<Feature> features;

  static std::shared_ptr<GameFeatureList> FromJson(const engine::ContentValue& json, const std::string& name);
  // Lets Resources load lists from "<resource path>.json" files.
  static void RegisterLoader();
};

}  // namespace Common::GameFeature
