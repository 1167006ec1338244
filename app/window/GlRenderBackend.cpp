/*
 * Draws the engine's frame with OpenGL, one camera at a time. Draw clears the camera's rectangle,
 * sorts its renderers into opaque groups and a transparent list, and sends both through MeshOf,
 * which uploads geometry, and DrawInstances, which issues the call. DrawRibbons then adds trails,
 * lines and particles as blended triangles. Mesh instances share one buffer that is refilled for
 * each call. The depth mask, blending and current program set in Draw are relied on by the
 * helpers, so the order of its steps matters.
 */
#include "app/window/GlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"

namespace app {
namespace {

// Locations 0 to 2 advance per vertex, 3 to 7 per instance; the numbers must match the attribute
// setup in MeshOf. The four vec4 inputs are the columns of the model matrix.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  gl_Position = uViewProj * (model * vec4(aPos, 1.0));
  vNormal = mat3(model) * aNormal;
  vUv = aUv;
  vColor = iColor;
}
)";

// uLit blends between plain colour (0) and lit colour (1). uLightDir is the way the light travels,
// hence the minus sign. A zero-length normal is replaced by straight up, which avoids a division
// by zero.
const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
out vec4 fragColor;
void main() {
  vec4 base = texture(uTex, vUv) * vColor;
  float len = length(vNormal);
  vec3 n = len > 0.0 ? vNormal / len : vec3(0.0, 1.0, 0.0);
  vec3 light = uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
  fragColor = vec4(base.rgb * mix(vec3(1.0), light, uLit), base.a);
}
)";

// Ribbon points arrive in world space, so there is no model matrix; the locations match the
// constructor's setup.
const char* kRibbonVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  gl_Position = uViewProj * vec4(aPos, 1.0);
  vColor = aColor;
}
)";

const char* kRibbonFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Decides between the opaque groups and the blended list. Alpha 0.5 makes any material
// transparent; at alpha 1 the shader name decides, by a case-sensitive search.
bool IsTransparent(const engine::Material& m) {
  const std::string& s = m.shader();
  return m.color().a < 0.999f || s.find("Transparent") != std::string::npos || s.find("Fade") != std::string::npos;
}

// Lit is the default: a material escapes the light just when its shader name contains "Unlit".
bool IsLit(const engine::Material& m) { return m.shader().find("Unlit") == std::string::npos; }

// The sky colour of the render settings: the sky material's tint (or colour), else a daylight blue.
engine::Color SkyColor() {
  // Used for the skybox clear and also for the ambient light, so a change of sky material alters
  // the shading of lit meshes as well.
  const engine::Material* sky = engine::Engine::Instance().GetModule<engine::RenderModule>().skybox.Get();
  if (!sky) return {0.55f, 0.72f, 0.92f, 1.0f};
  return sky->HasProperty("_SkyTint") ? sky->GetColor("_SkyTint") : sky->color();
}

// A stable pseudo-random unit-ish direction per particle, from its birth time.
engine::Vector3 ParticleDirection(int system, double birth) {
  // The caller recomputes the birth time as now - age, and rounding to milliseconds absorbs most
  // of the tiny differences between frames. That is how a particle keeps its direction without
  // storing it; the system's id sets systems apart.
  std::uint32_t h = static_cast<std::uint32_t>(system) * 2654435761u ^ static_cast<std::uint32_t>(std::llround(birth * 1000.0));
  auto next = [&h] {
    h ^= h << 13;
    h ^= h >> 17;
    h ^= h << 5;
    return static_cast<float>(h % 10000u) / 10000.0f;
  };
  // The first number gives the heading, the second the rise, from 0.4 to just under 1. The
  // horizontal part is 1 - up, so a rise of 0.4 goes with 0.6 sideways and particles always climb.
  const float a = next() * 6.2831853f, up = 0.4f + next() * 0.6f;
  return {std::cos(a) * (1.0f - up), up, std::sin(a) * (1.0f - up)};
}

}  // namespace

// Compiles both programs in the initialiser list, so a GL context must already be current. The
// texture cache is held by reference and has to outlive this object.
GlRenderBackend::GlRenderBackend(GlTextureCache& textures)
    : lightDirection(engine::Quaternion::Euler(50.0f, -30.0f, 0.0f) * engine::Vector3::Forward()),
      _textures(textures),
      _meshProgram(kMeshVertex, kMeshFragment),
      _ribbonProgram(kRibbonVertex, kRibbonFragment) {
  // Made before any mesh is uploaded, because MeshOf ties its vertex arrays to this buffer.
  glGenBuffers(1, &_instanceBuffer);
  glGenVertexArrays(1, &_ribbonVao);
  glGenBuffers(1, &_ribbonBuffer);
  glBindVertexArray(_ribbonVao);
  glBindBuffer(GL_ARRAY_BUFFER, _ribbonBuffer);
  const auto stride = static_cast<GLsizei>(sizeof(RibbonVertex));
  glEnableVertexAttribArray(0);
  // The pointer call records the buffer bound at that moment, so the ribbon buffer is bound first.
  // Later refills keep the same buffer name and the setup stays valid.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RibbonVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RibbonVertex, r)));
  glBindVertexArray(0);
}

// Deletes GL objects, so the context must still be current; DesktopWindow removes this backend
// before its context for that reason.
GlRenderBackend::~GlRenderBackend() {
  for (auto& [id, m] : _meshes) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteVertexArrays(1, &m.vao);
  }
  glDeleteBuffers(1, &_instanceBuffer);
  glDeleteBuffers(1, &_ribbonBuffer);
  glDeleteVertexArrays(1, &_ribbonVao);
}

// Kept at 1 or more, so a window reported as 0 wide still gives a usable viewport.
void GlRenderBackend::SetSurfaceSize(int width, int height) {
  _width = std::max(width, 1);
  _height = std::max(height, 1);
}

// Returns the GPU copy of a mesh, uploading it on first use, when its vertex or index count
// changes, or when its id is in _refresh. Vertices edited in place with unchanged counts are not
// noticed without such a request.
GlRenderBackend::GpuMesh& GlRenderBackend::MeshOf(const engine::Mesh& mesh) {
  GpuMesh& g = _meshes[mesh.GetInstanceID()];
  const auto indexCount = static_cast<GLsizei>(mesh.triangles.size());
  // Erasing consumes the request, so one entry in _refresh causes one upload.
  const bool refresh = _refresh.erase(mesh.GetInstanceID()) > 0;
  if (g.vao && g.vertexCount == mesh.vertexCount() && g.indexCount == indexCount && !refresh) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
  }
  // Stored to be compared on the next call; indexCount is also what DrawInstances draws.
  g.vertexCount = mesh.vertexCount();
  g.indexCount = indexCount;
  std::vector<float> data;
  data.reserve(mesh.vertices.size() * 8);
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const engine::Vector3 p = mesh.vertices[i];
    // Meshes may have fewer normals or texture coordinates than vertices; the gaps are filled with
    // an up normal and (0, 0), so a vertex takes 8 floats in any case.
    const engine::Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : engine::Vector3(0, 1, 0);
    const engine::Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : engine::Vector2(0, 0);
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  std::vector<std::uint32_t> indices(mesh.triangles.begin(), mesh.triangles.end());
  // The vertex array is bound first because it records the index buffer binding and the attribute
  // setup that follow.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  // Per-instance model matrix (four columns) and colour, from the shared instance buffer.
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  const auto istride = static_cast<GLsizei>(sizeof(Instance));
  for (GLuint c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(3 + c);
    // A matrix takes four attribute slots: column c goes to location 3 + c at byte offset c * 16,
    // so column 2 is location 5 at offset 32. This needs the matrix to be the first member of
    // Instance.
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<void*>(c * 4 * sizeof(float)));
    // A divisor of 1 steps the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(3 + c, 1);
  }
  glEnableVertexAttribArray(7);
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<void*>(offsetof(Instance, color)));
  glVertexAttribDivisor(7, 1);
  glBindVertexArray(0);
  return g;
}

// Draws one mesh many times with a single call. The mesh program must be in use, since the uLit
// uniform is set on whichever program is current.
void GlRenderBackend::DrawInstances(const GpuMesh& mesh, GLuint texture, bool lit, const std::vector<Instance>& instances) {
  if (instances.empty() || mesh.indexCount == 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  // Replaces the whole contents for this call, so no instance of the previous group is left over.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(), GL_STREAM_DRAW);
  glUniform1f(_meshProgram.Uniform("uLit"), lit ? 1.0f : 0.0f);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(mesh.vao);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances.size()));
  ++_drawCalls;
}

// Builds trails, lines and particles for one camera into _ribbon and draws them with a single
// call. The geometry depends on the camera's position and axes, so it is rebuilt for each camera.
// Draw has already chosen the ribbon program and the blending.
void GlRenderBackend::DrawRibbons(const engine::RenderFrame& frame, const engine::Vector3& cameraPosition,
                                  const engine::Vector3& right, const engine::Vector3& up, int cullingMask) {
  _ribbon.clear();
  auto quad = [this](const engine::Vector3 (&p)[4], const engine::Color& c0, const engine::Color& c1) {
    // Two triangles from four corners. Corners 0 and 1 take the starting colour, 2 and 3 the
    // ending one, so a fade runs along the strip.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) {
      const engine::Color& c = i < 2 ? c0 : c1;
      _ribbon.push_back({p[i].x, p[i].y, p[i].z, c.r, c.g, c.b, c.a});
    }
  };
  // A camera-facing strip through points, its width going from w0 at the first point to w1 at
  // the last; with fade the colour's alpha grows from 0 to its own along the strip.
  auto strip = [&](const std::vector<engine::Vector3>& points, float w0, float w1, const engine::Color& base, bool fade) {
    if (points.size() < 2) return;
    const auto n = static_cast<float>(points.size() - 1);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      // Positions along the strip go by point number, not by length. With three points and widths
      // 0 to 1, the first segment runs from t 0 to 0.5, so its half widths go from 0 to 0.25.
      const float t0 = static_cast<float>(i) / n, t1 = static_cast<float>(i + 1) / n;
      const engine::Vector3 a = points[i], b = points[i + 1];
      const engine::Vector3 along = b - a;
      // The cross product is at right angles to the segment and to the line towards the camera,
      // which turns the flat strip to face the viewer.
      engine::Vector3 side = engine::Vector3::Cross(along, cameraPosition - a);
      const float len = side.Magnitude();
      // A segment of no length, or one pointing straight at the camera, has no sideways direction;
      // skipping it avoids dividing by nearly zero.
      if (len < 1e-6f) continue;
      side = side / len;
      const float h0 = (w0 + (w1 - w0) * t0) * 0.5f;
      const float h1 = (w0 + (w1 - w0) * t1) * 0.5f;
      engine::Color c0 = base, c1 = base;
      if (fade) {
        c0.a *= t0;
        c1.a *= t1;
      }
      quad({a - side * h0, a + side * h0, b + side * h1, b - side * h1}, c0, c1);
    }
  };
  for (engine::Renderer* r : frame.renderers) {
    if (!r->IsDrawnBy(cullingMask)) continue;
    const engine::Material* m = r->sharedMaterial().Get();
    const engine::Color base = m ? m->color() : engine::Color::White();
    if (auto* trail = dynamic_cast<engine::TrailRenderer*>(r)) {
      // Without stored points there would be just the head, which makes no strip.
      if (trail->positionCount() == 0) continue;
      std::vector<engine::Vector3> points;
      for (int i = 0; i < trail->positionCount(); ++i) points.push_back(trail->GetPosition(i));
      points.push_back(trail->transform()->position());  // the head follows the object
      // Oldest point first: the tail has endWidth and fades out, the head has startWidth.
      strip(points, trail->endWidth, trail->startWidth, base, true);
    } else if (auto* line = dynamic_cast<engine::LineRenderer*>(r)) {
      // Both ends keep the material's alpha, and the points are used as world positions.
      strip(line->positions(), line->startWidth, line->endWidth, base, false);
    }
  }
  const double now = engine::Time::timeAsDouble();
  // Particle systems are not taken from the frame's renderers, so the active and layer checks are
  // made here.
  for (engine::ParticleSystem* ps : engine::FindObjectsOfType<engine::ParticleSystem>()) {
    if (!ps->isActiveAndEnabled() || ps->particleCount() == 0) continue;
    if (!(cullingMask & (1 << ps->gameObject()->layer()))) continue;
    const engine::Vector3 origin = ps->transform()->position();
    const float size = ps->startSize * 0.5f;
    for (float age : ps->particleAges()) {
      // The position is worked out afresh from the age, as a straight path from the system's
      // present origin: moving the object moves its living particles too. At age 2 and speed 3, a
      // direction straight up puts the particle 6 units above the origin.
      const engine::Vector3 p = origin + ParticleDirection(ps->GetInstanceID(), now - age) * (age * ps->startSpeed);
      // Alpha falls in a straight line with age: 0.5 s into a 2 s life leaves 0.75. The lower
      // limit keeps a zero lifetime from dividing by zero.
      const float fade = 1.0f - std::clamp(age / std::max(ps->startLifetime, 1e-3f), 0.0f, 1.0f);
      engine::Color c = ps->startColor;
      c.a *= fade;
      // The camera's own axes span the square, so it faces the screen; size is already half of
      // startSize.
      const engine::Vector3 rx = right * size, uy = up * size;
      quad({p - rx - uy, p - rx + uy, p + rx + uy, p + rx - uy}, c, c);
    }
  }
  if (_ribbon.empty()) return;
  glBindVertexArray(_ribbonVao);
  glBindBuffer(GL_ARRAY_BUFFER, _ribbonBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_ribbon.size() * sizeof(RibbonVertex)), _ribbon.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_ribbon.size()));
  ++_drawCalls;
  glBindVertexArray(0);
}

// Draws the cameras in the order the frame lists them, so a later one paints over an earlier one
// where their rectangles overlap. The gathering is repeated per camera because culling masks and
// depths differ.
void GlRenderBackend::Draw(const engine::RenderFrame& frame) {
  _drawCalls = 0;
  const engine::Color sky = SkyColor();
  glViewport(0, 0, _width, _height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  // Clears the whole surface to black, so areas that no camera covers do not show an old picture.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Both faces of a triangle are drawn, so the winding of ribbon quads and mirrored meshes has no
  // effect.
  glDisable(GL_CULL_FACE);

  for (engine::Camera* cam : frame.cameras) {
    const engine::Rect px = cam->pixelRect();
    const auto x = static_cast<GLint>(std::lround(px.x)), y = static_cast<GLint>(std::lround(px.y));
    const auto w = static_cast<GLsizei>(std::lround(px.width)), h = static_cast<GLsizei>(std::lround(px.height));
    // A camera whose rectangle rounds to nothing is skipped, as there is nothing to draw into.
    if (w <= 0 || h <= 0) continue;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor, so this confines the clear to the
    // camera's own rectangle.
    glEnable(GL_SCISSOR_TEST);
    // Clearing depth has no effect while depth writes are masked off.
    glDepthMask(GL_TRUE);
    switch (cam->clearFlags) {
      case engine::CameraClearFlags::Skybox:
        glClearColor(sky.r, sky.g, sky.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case engine::CameraClearFlags::SolidColor:
        glClearColor(cam->backgroundColor.r, cam->backgroundColor.g, cam->backgroundColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      // Keeps the colours drawn so far and resets depth, so this camera's objects appear on top of
      // the earlier picture.
      case engine::CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
      case engine::CameraClearFlags::Nothing: break;
    }
    glDisable(GL_SCISSOR_TEST);

    const engine::Matrix4x4 view = cam->worldToCameraMatrix();
    const engine::Matrix4x4 viewProj = cam->projectionMatrix() * view;
    const engine::Vector3 camPos = cam->transform()->position();

    // Gather: opaque groups by (mesh, texture, lit); transparent items with their view depth.
    using Key = std::tuple<int, GLuint, bool>;
    // Renderers with the same mesh, texture and lighting share one instanced call; colour and
    // matrix may differ, as they travel with the instance.
    std::map<Key, std::pair<const engine::Mesh*, std::vector<Instance>>> opaque;
    struct Clear {
      float depth;
      const engine::Mesh* mesh;
      GLuint texture;
      bool lit;
      Instance instance;
    };
    std::vector<Clear> transparent;
    for (engine::Renderer* r : frame.renderers) {
      if (!r->IsDrawnBy(cam->cullingMask)) continue;
      const engine::Mesh* mesh = nullptr;
      bool worldSpace = false;  // a posed body is baked in world space
      if (auto* mr = dynamic_cast<engine::MeshRenderer*>(r)) {
        mesh = mr->mesh().Get();
      } else if (auto* sr = dynamic_cast<engine::SkinnedMeshRenderer*>(r)) {
        mesh = sr->sharedMesh.Get();
        if (mesh && !sr->bones.empty()) {
          // The baked mesh is kept per renderer and reused, so its id stays the same and MeshOf
          // finds the same GPU buffers again.
          std::unique_ptr<engine::Mesh>& posed = _posed[sr->GetInstanceID()];
          if (!posed) posed = std::make_unique<engine::Mesh>("Posed");
          sr->BakeMesh(*posed);
          // A new pose changes vertices but not counts, so without this MeshOf would go on drawing
          // the old pose.
          _refresh.insert(posed->GetInstanceID());
          mesh = posed.get();
          worldSpace = true;
        }
      }
      if (!mesh || mesh->triangles.empty()) continue;
      const engine::Material* m = r->sharedMaterial().Get();
      static const engine::Material kDefault;
      if (!m) m = &kDefault;
      Instance inst{};
      // The baked vertices are already in world space; applying the object's matrix would move
      // them twice.
      const engine::Matrix4x4 model = worldSpace ? engine::Matrix4x4::Identity() : r->transform()->localToWorldMatrix();
      std::copy(std::begin(model.m), std::end(model.m), inst.model);
      const engine::Color c = m->color();
      inst.color[0] = c.r, inst.color[1] = c.g, inst.color[2] = c.b, inst.color[3] = c.a;
      const auto* picture = dynamic_cast<const engine::Texture2D*>(m->mainTexture().Get());
      const GLuint texture = _textures.Get(picture);
      if (IsTransparent(*m)) {
        const engine::Vector3 centre = model.MultiplyPoint3x4(mesh->bounds().center);
        // One depth stands for the whole object, taken at the centre of its bounds, so the parts
        // of a mesh are not sorted among themselves.
        transparent.push_back({view.MultiplyPoint3x4(centre).z, mesh, texture, IsLit(*m), inst});
      } else {
        auto& group = opaque[Key(mesh->GetInstanceID(), texture, IsLit(*m))];
        group.first = mesh;
        group.second.push_back(inst);
      }
    }

    _meshProgram.Use();
    // The program must be in use before its uniforms are set. GL_FALSE sends the matrix
    // untransposed, so its array has to be in column order.
    glUniformMatrix4fv(_meshProgram.Uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
    glUniform3f(_meshProgram.Uniform("uLightDir"), lightDirection.x, lightDirection.y, lightDirection.z);
    glUniform3f(_meshProgram.Uniform("uLightColor"), lightColor.r * 0.75f, lightColor.g * 0.75f, lightColor.b * 0.75f);
    // Ambient light is a fixed quarter plus a share of the sky. The default sky (0.55, 0.72, 0.92)
    // gives about (0.415, 0.466, 0.526).
    glUniform3f(_meshProgram.Uniform("uAmbient"), 0.25f + sky.r * 0.3f, 0.25f + sky.g * 0.3f, 0.25f + sky.b * 0.3f);
    // Sampler 0 means texture unit 0, the unit made active next and the one DrawInstances binds
    // to.
    glUniform1i(_meshProgram.Uniform("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Opaque meshes go first with depth writes on, so the blended items after them are hidden
    // where something solid stands in front.
    for (auto& [key, group] : opaque) DrawInstances(MeshOf(*group.first), std::get<1>(key), std::get<2>(key), group.second);

    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces still test depth but do not write it, so they do not cut out one another or
    // the ribbons.
    glDepthMask(GL_FALSE);
    std::stable_sort(transparent.begin(), transparent.end(), [](const Clear& a, const Clear& b) { return a.depth > b.depth; });
    std::vector<Instance> run;
    for (size_t i = 0; i < transparent.size(); ++i) {
      run.push_back(transparent[i].instance);
      const bool last = i + 1 == transparent.size();
      // Just neighbours in the sorted list are merged, so batching does not disturb the order: A,
      // A, B, A becomes three calls with two, one and one instances.
      if (last || transparent[i + 1].mesh != transparent[i].mesh || transparent[i + 1].texture != transparent[i].texture ||
          transparent[i + 1].lit != transparent[i].lit) {
        DrawInstances(MeshOf(*transparent[i].mesh), transparent[i].texture, transparent[i].lit, run);
        run.clear();
      }
    }

    // Ribbons come last and inherit the depth test, blending and masked depth writes set above.
    _ribbonProgram.Use();
    glUniformMatrix4fv(_ribbonProgram.Uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
    const engine::Quaternion rot = cam->transform()->rotation();
    DrawRibbons(frame, camPos, rot * engine::Vector3::Right(), rot * engine::Vector3::Up(), cam->cullingMask);
    // Restores the state that opaque drawing and the next camera's clear expect.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  // Returns the viewport to the full surface, as the last camera may have covered just a part of
  // it.
  glViewport(0, 0, _width, _height);
  glBindVertexArray(0);
}

}  // namespace app
