#pragma once
// CharacterFigure: the kneeling character as a jointed figure built from simple meshes, read
// from content ("Knocker/Character.json"):
//
//   { "name": "Character", "color": [r, g, b, a],
//     "joints": [ { "name": "Hips", "parent": "", "position": [x, y, z] }, ... ],
//     "parts":  [ { "joint": "Torso", "mesh": "Cube", "center": [x, y, z], "size": [x, y, z] }, ... ] }
//
// Joints are listed parents first ("" = the figure's root); positions are local, at rest. Each
// part is a primitive ("Cube", "Sphere", "Capsule" or "Cylinder") scaled to size, centred at
// center in its joint's space. Build makes the joints as child transforms (so animation clips
// address them by path, e.g. "Hips/Torso/Head") and one "Body" child whose skinned renderer
// draws all parts as one mesh, each part following its joint; the renderer has its own material
// in the figure's colour, so each copy of the figure can be faded on its own.
#include <memory>
#include <string>
#include <vector>


#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
class ContentValue;
}

class CharacterFigure : public engine::Asset {
 public:
  struct Joint {
    std::string name;
    std::string parent;
    engine::Vector3 position;
  };
  struct Part {
    std::string joint;
    engine::PrimitiveType mesh = engine::PrimitiveType::Cube;
    engine::Vector3 center;
    engine::Vector3 size = engine::Vector3::One();
  };

  using engine::Asset::Asset;

  engine::Color color{1, 1, 1, 1};
  std::vector<Joint> joints;
  std::vector<Part> parts;

  // Builds the figure's joints and body under root; returns the body's renderer.
  engine::SkinnedMeshRenderer* Build(engine::GameObject& root);
  // The body mesh in the figure's rest pose (made once, shared by every built copy).
  engine::Ref<engine::Mesh> BodyMesh();

  // Throws engine::JsonError for a malformed figure (unknown members, unknown joints or meshes).
  static std::shared_ptr<CharacterFigure> FromJson(const engine::ContentValue& json, const std::string& name);
  // Lets Resources load figures from "<resource path>.json" files.
  static void RegisterLoader();

 private:
  // The rest transform of joint i in the figure's space.
  engine::Matrix4x4 RestMatrix(std::size_t joint) const;
  std::size_t JointIndex(const std::string& name) const;

  std::shared_ptr<engine::Mesh> _mesh;
};
