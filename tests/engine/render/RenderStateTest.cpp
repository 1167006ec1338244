// Renderer state: materials shared and instanced, primitive meshes, trails, particle systems,
// reflection probes and render settings, the null backend and the editor drawing record.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/math/MathTestUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Cubemap.h"
#include "engine/render/DynamicGI.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

using testutil::Near;
constexpr float kDt = 1.0f / 60.0f;

// gtest builds a new fixture object for each test, so every test here gets its own engine and
// scene, and nothing a test creates has to be destroyed by hand.
class RenderStateTest : public ::testing::Test {
 protected:
  GameObject* Make(const std::string& name, Transform* parent = nullptr) {
    return engine.ActiveScene().CreateGameObject(name, parent);
  }
  Engine engine;
};

TEST_F(RenderStateTest, SharedMaterialChangesEveryUserAndInstanceOnlyItsOwner) {
  auto shared = std::make_shared<Material>("Body");
  auto texture = std::make_shared<Texture2D>(2, 2, "skin");
  shared->SetTexture("_MainTex", Ref<Texture>(texture));
  auto* a = Make("A")->AddComponent<SkinnedMeshRenderer>();
  auto* b = Make("B")->AddComponent<SkinnedMeshRenderer>();
  a->SetSharedMaterial(Ref<Material>(shared));
  b->SetSharedMaterial(Ref<Material>(shared));

  // The colour is changed after both renderers were given the material, so reading it back through
  // each shows that they hold the same object and not a snapshot taken at assignment.
  shared->SetColor(Color(1, 0, 0, 1));
  EXPECT_EQ(a->sharedMaterial()->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(b->sharedMaterial()->color(), Color(1, 0, 0, 1));

  // A recolours its own copy: alpha only, the rest kept, B and the asset untouched.
  Material& own = a->material();
  EXPECT_EQ(own.name(), "Body (Instance)");
  // The local colour is a separate value, so the changed alpha reaches the material only through
  // SetColor. Red 1, green 0 and blue 0 go back as they were read, with alpha 0.25.
  Color c = own.color();
  c.a = 0.25f;
  own.SetColor(c);
  EXPECT_EQ(&a->material(), &own);  // the same copy every time
  // Once a renderer has its own copy, sharedMaterial() hands out that copy too. Code that wants
  // the original asset has to keep its own reference to it.
  EXPECT_EQ(a->sharedMaterial().Get(), &own);
  EXPECT_EQ(a->material().color(), Color(1, 0, 0, 0.25f));
  EXPECT_EQ(b->sharedMaterial()->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(shared->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(own.GetTexture("_MainTex").Get(), texture.get());  // properties copied by reference

  // Setting a shared material again drops the copy.
  a->SetSharedMaterial(Ref<Material>(shared));
  // `own` is not read past this point, because it names the copy that A has just given up.
  EXPECT_FALSE(a->HasInstanceMaterial());
  EXPECT_EQ(a->sharedMaterial().Get(), shared.get());

  // Without any material the copy starts from a white default.
  auto* bare = Make("Bare")->AddComponent<MeshRenderer>();
  EXPECT_EQ(bare->material().color(), Color::White());
  EXPECT_FALSE(bare->material().mainTexture());
  // A colour property that was never set reads as a default-constructed Color; it does not throw.
  EXPECT_EQ(bare->material().GetColor("_Missing"), Color());
}

// For each primitive this checks caching, bounds, matching array lengths and winding. The flat
// shapes have a zero in their size, and `closed` chooses how the outward direction of a triangle
// is found.
TEST_F(RenderStateTest, PrimitiveMeshesAreClosedOutwardAndSized) {
  struct Case {
    PrimitiveType type;
    Vector3 size;
    bool closed;
  };
  const Case cases[] = {
      {PrimitiveType::Cube, {1, 1, 1}, true},        {PrimitiveType::Sphere, {1, 1, 1}, true},
      {PrimitiveType::Cylinder, {1, 2, 1}, true},    {PrimitiveType::Capsule, {1, 2, 1}, true},
      {PrimitiveType::Plane, {10, 0, 10}, false},    {PrimitiveType::Quad, {1, 1, 0}, false},
  };
  for (const Case& c : cases) {
    const Ref<Mesh> mesh = Mesh::Primitive(c.type);
    SCOPED_TRACE(mesh->name());
    ASSERT_TRUE(mesh);
    // The same mesh object comes back for a type asked for again, so its users share one mesh and
    // an edit to it would reach them all.
    EXPECT_EQ(Mesh::Primitive(c.type).Get(), mesh.Get());
    EXPECT_TRUE(Near(mesh->bounds().Size(), c.size, 1e-4f));
    EXPECT_TRUE(Near(mesh->bounds().center, Vector3::Zero(), 1e-4f));
    // These are ASSERTs because the loop below indexes by them. With a triangle count that is not
    // a multiple of 3, reading i + 2 would run past the end.
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
    ASSERT_EQ(mesh->uv.size(), mesh->vertices.size());
    ASSERT_GT(mesh->triangles.size(), 0u);
    ASSERT_EQ(mesh->triangles.size() % 3, 0u);
    for (size_t i = 0; i < mesh->triangles.size(); i += 3) {
      const Vector3 p0 = mesh->vertices[mesh->triangles[i]];
      const Vector3 p1 = mesh->vertices[mesh->triangles[i + 1]];
      const Vector3 p2 = mesh->vertices[mesh->triangles[i + 2]];
      // Example: p0 (0,0,0), p1 (0,1,0), p2 (1,0,0) run clockwise seen from -z, and the cross
      // product of (0,1,0) and (1,0,0) is (0,0,-1), which points back at that viewer.
      const Vector3 face = Vector3::Cross(p1 - p0, p2 - p0);
      // Clockwise seen from outside: the face normal leaves the body (or faces up / towards -z).
      const Vector3 outward = c.closed ? (p0 + p1 + p2) / 3.0f
                                       : (c.type == PrimitiveType::Plane ? Vector3::Up() : Vector3::Back());
      // The centroid can stand for the outward direction because the closed bodies are convex and
      // centred on the origin, as the bounds check above requires. The strict comparison also
      // rejects a triangle of zero area, whose cross product is zero.
      ASSERT_GT(Vector3::Dot(face, outward), 0.0f) << "triangle " << i / 3 << " faces inward";
    }
  }
  // A quad seen by a camera looking along +z is wound clockwise on the screen.
  const Ref<Mesh> quad = Mesh::Primitive(PrimitiveType::Quad);
  const Vector3 a = quad->vertices[quad->triangles[0]], b = quad->vertices[quad->triangles[1]],
                c = quad->vertices[quad->triangles[2]];
  // This is the z part of a 2D cross product, negative for a clockwise turn with y up. For (0,0),
  // (0,1), (1,0) it gives 0 * 0 - 1 * 1 = -1.
  EXPECT_LT((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0.0f);
}

TEST_F(RenderStateTest, MeshRendererDrawsItsFiltersMesh) {
  GameObject* go = Make("Box");
  auto* renderer = go->AddComponent<MeshRenderer>();
  // The renderer is added before the filter and has no mesh yet. It picks up the filter's mesh
  // later without being told, so the order of adding the two does not matter.
  EXPECT_FALSE(renderer->mesh());
  go->AddComponent<MeshFilter>()->sharedMesh = Mesh::Primitive(PrimitiveType::Cube);
  EXPECT_EQ(renderer->mesh().Get(), Mesh::Primitive(PrimitiveType::Cube).Get());
  go->SetLayer(5);
  // A mask holds one bit per layer, so layer 5 is bit value 32. The second mask has every bit but
  // that one.
  EXPECT_TRUE(renderer->IsDrawnBy(1 << 5));
  EXPECT_FALSE(renderer->IsDrawnBy(~(1 << 5)));
}

TEST_F(RenderStateTest, TrailRecordsWhileEmittingAndAgesOut) {
  GameObject* go = Make("Coin");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.1f;
  // Each move of 0.2 exceeds the 0.1 minimum, so every frame adds a point, from x = 0 to x = 1.8.
  // Ten frames last about 0.17 s, well under the 0.5 s lifetime, so none has left yet.
  for (int i = 0; i < 10; ++i) {
    go->transform()->SetPosition({static_cast<float>(i) * 0.2f, 0, 0});
    engine.Step(kDt);
  }
  EXPECT_EQ(trail->positionCount(), 10);
  EXPECT_TRUE(Near(trail->GetPosition(0), {0, 0, 0}));
  EXPECT_TRUE(Near(trail->GetPosition(9), {1.8f, 0, 0}, 1e-5f));

  // Moves shorter than minVertexDistance add nothing.
  go->transform()->SetPosition({1.85f, 0, 0});
  engine.Step(kDt);
  EXPECT_EQ(trail->positionCount(), 10);

  // Off: nothing new, and the old points leave after `time`.
  trail->emitting = false;
  go->transform()->SetPosition({5, 0, 0});
  engine.Step(kDt);
  EXPECT_EQ(trail->positionCount(), 10);
  // The youngest point was recorded two frames before this wait, so it ends about 0.53 s old, past
  // the 0.5 s limit.
  engine.RunFor(0.5f);
  EXPECT_EQ(trail->positionCount(), 0);

  trail->emitting = true;
  engine.RunFrames(3);
  // The first emitting frame records the object's place. It then stands still, so the next two
  // frames add nothing.
  EXPECT_EQ(trail->positionCount(), 1);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
  EXPECT_THROW(trail->GetPosition(0), ArgumentOutOfRangeError);
}

TEST_F(RenderStateTest, ParticleSystemPlaysStopsAndEmitsAtItsRate) {
  GameObject* root = Make("Effect");
  GameObject* child = Make("Sparks", root->transform());
  ParticleSystem* main;
  ParticleSystem* sparks;
  {
    // playOnAwake is cleared on both systems before the batch goes out of scope, so neither starts
    // by itself and the step below finds the main one stopped.
    ActivationBatch batch;
    main = root->AddComponent<ParticleSystem>();
    sparks = child->AddComponent<ParticleSystem>();
    main->playOnAwake = false;
    sparks->playOnAwake = false;
  }
  engine.Step(kDt);
  EXPECT_FALSE(main->isPlaying());
  EXPECT_TRUE(main->isStopped());

  main->emission.rateOverTime = 30.0f;
  main->startLifetime = 1.0f;
  main->Play();
  EXPECT_TRUE(main->isPlaying());
  EXPECT_TRUE(sparks->isPlaying());  // children play too
  engine.RunFor(0.5f);
  // 30 particles a second for 0.5 s gives 15. The tolerance of one allows for a birth or death
  // that falls on a frame boundary.
  EXPECT_NEAR(main->particleCount(), 15, 1);
  engine.RunFor(1.0f);
  // After 1.5 s 45 have been born, and the 15 from the first half second have outlived their 1 s
  // lifetime, which leaves 30.
  EXPECT_NEAR(main->particleCount(), 30, 1);  // a second's worth alive at a time

  // Passing false leaves the children running. Stopping ends emission at once, but isStopped()
  // stays false until the last live particle is gone.
  main->Stop(false);
  EXPECT_FALSE(main->isPlaying());
  EXPECT_FALSE(main->isEmitting());
  EXPECT_TRUE(sparks->isPlaying());
  EXPECT_FALSE(main->isStopped());  // its particles still live
  // Slightly longer than the 1 s lifetime, so that even a particle born just before the stop has
  // died.
  engine.RunFor(1.05f);
  EXPECT_EQ(main->particleCount(), 0);
  EXPECT_TRUE(main->isStopped());

  // A non-looping system stops by itself after its duration and its last particle.
  main->loop = false;
  main->duration = 0.5f;
  main->Play(false);
  // Emission ended at 0.5 s with 15 particles born. The oldest is 0.75 s old, so all still live
  // and the system counts as playing without emitting.
  engine.RunFor(0.75f);
  EXPECT_TRUE(main->isPlaying());
  EXPECT_FALSE(main->isEmitting());
  EXPECT_NEAR(main->particleCount(), 15, 1);
  // That makes 1.75 s since Play, past the 1.5 s at which the last particle dies (0.5 s duration
  // plus 1 s lifetime).
  engine.RunFor(1.0f);
  EXPECT_FALSE(main->isPlaying());

  // Clearing removes the live particles as well, so the system is stopped immediately, with no
  // wait as for main above.
  sparks->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(sparks->isStopped());

  // playOnAwake plays at each enabling; disabling stops and clears.
  sparks->playOnAwake = true;
  child->SetActive(false);
  child->SetActive(true);
  EXPECT_TRUE(sparks->isPlaying());
  // The two plays are the one passed down by main->Play() and the one from re-enabling.
  // main->Play(false) did not reach the child, and setting playOnAwake on an active object starts
  // nothing.
  EXPECT_EQ(sparks->playCount(), 2);
}

TEST_F(RenderStateTest, ReflectionProbeAndEnvironmentState) {
  EXPECT_EQ(RenderSettings::defaultReflectionMode(), DefaultReflectionMode::Skybox);
  EXPECT_FALSE(RenderSettings::customReflection());
  EXPECT_EQ(DynamicGI::environmentUpdateCount(), 0);

  auto* probe = Make("Sky")->AddComponent<ReflectionProbe>();
  probe->mode = ReflectionProbeMode::Realtime;
  probe->refreshMode = ReflectionProbeRefreshMode::ViaScripting;
  probe->cullingMask = 0;
  // A realtime probe refreshed by script has no texture until its first RenderProbe().
  EXPECT_FALSE(probe->texture());

  DynamicGI::UpdateEnvironment();
  EXPECT_EQ(probe->RenderProbe(), 1);
  ASSERT_TRUE(probe->texture());
  EXPECT_NE(dynamic_cast<Cubemap*>(probe->texture().Get()), nullptr);
  EXPECT_EQ(probe->texture()->width(), 128);
  RenderSettings::SetDefaultReflectionMode(DefaultReflectionMode::Custom);
  RenderSettings::SetCustomReflection(probe->texture());
  // Only the explicit UpdateEnvironment() is counted; changing the reflection mode and the custom
  // texture leaves the count at 1.
  EXPECT_EQ(DynamicGI::environmentUpdateCount(), 1);
  EXPECT_EQ(engine.GetModule<RenderModule>().nullBackend()->probeRenders, 1);
  engine.RunFrames(3);
  EXPECT_EQ(probe->renderCount(), 1);  // only when asked

  probe->refreshMode = ReflectionProbeRefreshMode::EveryFrame;
  engine.RunFrames(3);
  // One scripted render plus one for each of the three frames.
  EXPECT_EQ(probe->renderCount(), 4);

  // A baked probe reflects the texture it was given, not a cubemap of its own.
  auto* baked = Make("Baked")->AddComponent<ReflectionProbe>();
  auto flat = std::make_shared<Texture2D>(4, 4);
  baked->customBakedTexture = Ref<Texture>(flat);
  EXPECT_EQ(baked->texture().Get(), flat.get());
}

// A plain TEST, because the fixture would already hold an engine. The first engine is destroyed at
// the end of the inner scope, before the second exists, so a changed setting that outlived it
// would show here.
TEST(RenderSettingsTest, EachEngineStartsWithDefaults) {
  {
    Engine e;
    RenderSettings::SetDefaultReflectionMode(DefaultReflectionMode::Custom);
    DynamicGI::UpdateEnvironment();
  }
  Engine e;
  EXPECT_EQ(RenderSettings::defaultReflectionMode(), DefaultReflectionMode::Skybox);
  EXPECT_EQ(DynamicGI::environmentUpdateCount(), 0);
}

TEST_F(RenderStateTest, NullBackendGetsEnabledCamerasAndRenderersEachFrame) {
  RenderModule& module = engine.GetModule<RenderModule>();  // as the front end makes it
  Make("Camera")->AddComponent<Camera>();
  auto* off = Make("Off")->AddComponent<MeshRenderer>();
  Make("On")->AddComponent<MeshRenderer>();
  Make("Skin")->AddComponent<SkinnedMeshRenderer>();
  off->SetEnabled(false);
  GameObject* hidden = Make("Hidden");
  hidden->AddComponent<MeshRenderer>();
  hidden->SetActive(false);

  engine.RunFrames(2);
  NullRenderBackend* backend = module.nullBackend();
  ASSERT_NE(backend, nullptr);
  EXPECT_EQ(backend->frames, 2);
  EXPECT_EQ(backend->lastCameraCount, 1);
  // The two are "On" and "Skin". "Off" has a disabled component and "Hidden" an inactive object.
  // The count is that of the last frame, not a sum over both, and it includes renderers that were
  // given no mesh.
  EXPECT_EQ(backend->lastRendererCount, 2);
}

TEST(GizmosTest, RecordsShapesWithTheColourAndMatrixOfTheirTime) {
  // The record is static and needs no engine, so commands, colour or matrix left by earlier code
  // would otherwise show up in the counts and defaults below.
  Gizmos::Reset();
  Gizmos::DrawLine({0, 0, 0}, {1, 0, 0});
  Gizmos::SetColor(Color::Green());
  Gizmos::SetMatrix(Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2}));
  Gizmos::DrawWireCube({0, 0, 0}, {1, 1, 1});
  Gizmos::DrawRay({0, 0, 0}, {0, 0, 1});
  Gizmos::DrawWireSphere({0, 1, 0}, 0.5f);

  const auto& all = Gizmos::Commands();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].color, Color::White());
  EXPECT_EQ(all[0].matrix, Matrix4x4::Identity());
  EXPECT_EQ(all[1].shape, GizmoShape::WireCube);
  EXPECT_EQ(all[1].color, Color::Green());
  // +z turned 90 degrees about up is +x, doubled, then moved to x = 10.
  EXPECT_TRUE(Near(all[2].WorldB(), {12, 0, 0}, 1e-5f));
  EXPECT_EQ(all[3].radius, 0.5f);
  // Lines() keeps only the line shapes, here the DrawLine and the DrawRay, and leaves out the cube
  // and the sphere.
  EXPECT_EQ(Gizmos::Lines().size(), 2u);

  Gizmos::Reset();
  EXPECT_TRUE(Gizmos::Commands().empty());
  EXPECT_EQ(Gizmos::color(), Color::White());
  EXPECT_EQ(Gizmos::matrix(), Matrix4x4::Identity());
}

}  // namespace
}  // namespace engine
