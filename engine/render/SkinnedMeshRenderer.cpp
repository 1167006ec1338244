/*
 * Poses a mesh on the CPU by building one matrix per bone and passing each vertex and normal
 * through the matrix of its bone.
 */
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
  out.vertices.clear();
  out.normals.clear();
  // The output is already posed in world space, so it carries no skinning data.
  out.boneIndices.clear();
  out.bindposes.clear();
  if (!sharedMesh) {
    out.uv.clear();
    out.triangles.clear();
    out.RecalculateBounds();
    return;
  }
  const Mesh& mesh = *sharedMesh;
  const Matrix4x4 own = transform()->localToWorldMatrix();
  // One skinning matrix per bone, then each vertex through its bone's.
  std::vector<Matrix4x4> skin(bones.size(), own);
  // Entries skipped here keep the object's own matrix: with 3 bones and 2 bindposes, skin[2] stays
  // own.
  for (std::size_t b = 0; b < bones.size() && b < mesh.bindposes.size(); ++b)
    if (bones[b]) skin[b] = bones[b]->localToWorldMatrix() * mesh.bindposes[b];
  out.vertices.reserve(mesh.vertices.size());
  out.normals.reserve(mesh.normals.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    // A vertex beyond boneIndices gets -1, which the range check below sends to own.
    const int b = i < mesh.boneIndices.size() ? mesh.boneIndices[i] : -1;
    const Matrix4x4& m = (b >= 0 && static_cast<std::size_t>(b) < skin.size()) ? skin[static_cast<std::size_t>(b)] : own;
    out.vertices.push_back(m.MultiplyPoint3x4(mesh.vertices[i]));
    if (i < mesh.normals.size()) out.normals.push_back(m.MultiplyVector(mesh.normals[i]).Normalized());
  }
  out.uv = mesh.uv;
  out.triangles = mesh.triangles;
  out.RecalculateBounds();
}

}  // namespace engine
