/*
 * Reads a jointed figure from JSON, checks it, and builds it in a scene as a joint hierarchy with
 * one skinned mesh. FromJson rejects bad joint references up front, so BodyMesh and Build can
 * index joints without checking again. The order of the joints list ties everything together: bind
 * poses, vertex bone indices and the renderer's bones all use the same positions in it.
 */
#include "Objects/Knocker/CharacterFigure.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/Resources.h"

using engine::ContentObject;
using engine::ContentValue;

namespace {

// The largest size_t, which no real index reaches. It stands both for a failed lookup and for a
// joint that hangs directly from the root.
constexpr std::size_t kNoJoint = static_cast<std::size_t>(-1);

engine::Vector3 ReadVector3(const ContentObject& r, std::string_view key) {
  const std::vector<ContentValue> a = r.Array(key);
  if (a.size() != 3) r.Member(key).Fail("[x, y, z] is expected");
  return {a[0].Float(), a[1].Float(), a[2].Float()};
}

engine::PrimitiveType ReadMesh(const ContentObject& r) {
  const std::string mesh = r.String("mesh");
  if (mesh == "Cube") return engine::PrimitiveType::Cube;
  if (mesh == "Sphere") return engine::PrimitiveType::Sphere;
  if (mesh == "Capsule") return engine::PrimitiveType::Capsule;
  if (mesh == "Cylinder") return engine::PrimitiveType::Cylinder;
  r.Fail("has an unknown mesh \"" + mesh + "\"");
}

}  // namespace

std::size_t CharacterFigure::JointIndex(const std::string& jointName) const {
  for (std::size_t i = 0; i < joints.size(); ++i)
    if (joints[i].name == jointName) return i;
  return kNoJoint;
}

// Climbs from the joint to the root, putting each ancestor's offset in front. Joints have only a
// position, so the result is a pure translation: Hips at (0, 1, 0) with Torso at (0, 0.5, 0) under
// it gives (0, 1.5, 0) for Torso. The climb ends because FromJson accepts a parent only if it is
// already listed.
engine::Matrix4x4 CharacterFigure::RestMatrix(std::size_t joint) const {
  engine::Matrix4x4 m = engine::Matrix4x4::Translate(joints[joint].position);
  for (std::size_t p = JointIndex(joints[joint].parent); p != kNoJoint; p = JointIndex(joints[p].parent))
    m = engine::Matrix4x4::Translate(joints[p].position) * m;
  return m;
}

// Vertices are stored in figure space at rest, and each bind pose is the inverse of its joint's
// rest matrix, so an unmoved joint leaves its vertices in place. The result is cached: changes to
// joints or parts after the first call do not reach the mesh.
engine::Ref<engine::Mesh> CharacterFigure::BodyMesh() {
  if (_mesh) return _mesh;
  auto mesh = std::make_shared<engine::Mesh>(name() + "Body");
  for (std::size_t j = 0; j < joints.size(); ++j) mesh->bindposes.push_back(RestMatrix(j).Inverse());
  for (const Part& part : parts) {
    const std::size_t joint = JointIndex(part.joint);
    const engine::Matrix4x4 rest = RestMatrix(joint);
    const engine::Ref<engine::Mesh> primitive = engine::Mesh::Primitive(part.mesh);
    // A primitive's indices count from its own first vertex, so they are shifted by the vertices
    // already present: after 24 vertices, its index 0 becomes 24.
    const int first = mesh->vertexCount();
    for (std::size_t v = 0; v < primitive->vertices.size(); ++v) {
      const engine::Vector3 local = part.center + engine::Vector3::Scale(primitive->vertices[v], part.size);
      mesh->vertices.push_back(rest.MultiplyPoint3x4(local));
      // Dividing by the size, where the position is multiplied by it, keeps normals perpendicular
      // to an unevenly scaled surface. The rest matrix only translates, so it does not affect
      // them.
      const engine::Vector3 n = primitive->normals[v];
      mesh->normals.push_back(engine::Vector3(n.x / part.size.x, n.y / part.size.y, n.z / part.size.z).Normalized());
      mesh->uv.push_back(primitive->uv[v]);
      mesh->boneIndices.push_back(static_cast<int>(joint));
    }
    for (int index : primitive->triangles) mesh->triangles.push_back(first + index);
  }
  mesh->RecalculateBounds();
  _mesh = mesh;
  return _mesh;
}

engine::SkinnedMeshRenderer* CharacterFigure::Build(engine::GameObject& root) {
  engine::Scene& scene = *root.scene();
  std::vector<engine::Transform*> built;
  for (const Joint& joint : joints) {
    const std::size_t parent = JointIndex(joint.parent);
    // The parent's transform already exists in built, because parents are listed before their
    // children.
    engine::Transform* under = parent == kNoJoint ? root.transform() : built[parent];
    engine::GameObject* go = scene.CreateGameObject(joint.name, under);
    go->transform()->SetLocalPosition(joint.position);
    built.push_back(go->transform());
  }
  auto* body = scene.CreateGameObject("Body", root.transform())->AddComponent<engine::SkinnedMeshRenderer>();
  body->sharedMesh = BodyMesh();
  for (engine::Transform* t : built) body->bones.emplace_back(t);
  body->material().SetColor(color);
  return body;
}

std::shared_ptr<CharacterFigure> CharacterFigure::FromJson(const ContentValue& json, const std::string& figureName) {
  const ContentObject r = json.Object({"name", "color", "joints", "parts"});
  auto figure = std::make_shared<CharacterFigure>(r.String("name", figureName));
  const std::vector<ContentValue> c = r.Array("color");
  if (c.size() != 4) r.Member("color").Fail("[r, g, b, a] is expected");
  figure->color = {c[0].Float(), c[1].Float(), c[2].Float(), c[3].Float()};
  for (const ContentValue& j : r.Array("joints")) {
    const ContentObject jr = j.Object({"name", "parent", "position"});
    Joint joint{jr.String("name"), jr.String("parent"), ReadVector3(jr, "position")};
    // Both checks run before the joint is added, so they see only earlier joints. A joint that
    // names itself as parent is therefore rejected too.
    if (figure->JointIndex(joint.name) != kNoJoint) jr.Fail("repeats the joint \"" + joint.name + "\"");
    if (!joint.parent.empty() && figure->JointIndex(joint.parent) == kNoJoint)
      jr.Fail("names the parent \"" + joint.parent + "\" before it is listed");
    figure->joints.push_back(std::move(joint));
  }
  for (const ContentValue& p : r.Array("parts")) {
    const ContentObject pr = p.Object({"joint", "mesh", "center", "size"});
    Part part{pr.String("joint"), ReadMesh(pr), ReadVector3(pr, "center"), ReadVector3(pr, "size")};
    // Parts are read after all joints, so a part may name any of them.
    if (figure->JointIndex(part.joint) == kNoJoint) pr.Fail("names the unknown joint \"" + part.joint + "\"");
    figure->parts.push_back(std::move(part));
  }
  return figure;
}

void CharacterFigure::RegisterLoader() {
  engine::Resources::RegisterLoader<CharacterFigure>({"json"}, [](const std::string& file, const std::string& path) {
    const engine::ContentReader reader = engine::ContentReader::FromFile(file);
    return FromJson(reader.Root(), path);
  });
}
