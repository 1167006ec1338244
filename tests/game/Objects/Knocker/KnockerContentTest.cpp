// The character's authored content: the jointed figure whose body follows its joints, and the
// knocker's set-up with its clip sets; malformed content is refused with its place named.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/storage/ContentReader.h"

#include "Objects/Knocker/CharacterFigure.h"
#include "Objects/Knocker/Knocker.h"
#include "Objects/Knocker/KnockerSetup.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/storage/Resources.h"

namespace {

using engine::Vector3;

// Loads the character's figure and the knocker's set-up through Resources, applies them to live
// game objects and checks what arrives there. The last test goes round Resources and hands altered
// JSON to the figure's parser, so that its exceptions can be caught directly. The engine member
// exists before the constructor body registers the loaders and outlives the destructor body, so
// resources are cleared while the engine is still there.
class KnockerContentTest : public ::testing::Test {
 protected:
  KnockerContentTest() {
    engine::Resources::Clear();
    engine::AnimationClip::RegisterLoader();
    engine::AudioContent::RegisterLoaders();
    CharacterFigure::RegisterLoader();
    KnockerSetup::RegisterLoader();
  }
  ~KnockerContentTest() override { engine::Resources::Clear(); }
  engine::Engine engine;
};

// The highest and lowest posed vertex following joint `bone`.
std::pair<float, float> HeightRange(const engine::Mesh& posed, const engine::Mesh& rest, int bone) {
  // The limits start the wrong way round so that the first matching vertex sets both. If no vertex
  // follows the joint, the result stays (1e9, -1e9).
  float lo = 1e9f, hi = -1e9f;
  for (std::size_t i = 0; i < posed.vertices.size(); ++i) {
    // The joint is looked up in the rest mesh under the same index, so both meshes must list their
    // vertices in the same order and number. The test asserts equal sizes before calling this.
    if (rest.boneIndices[i] != bone) continue;
    lo = std::min(lo, posed.vertices[i].y);
    hi = std::max(hi, posed.vertices[i].y);
  }
  return {lo, hi};
}

TEST_F(KnockerContentTest, TheFiguresBodyFollowsItsJoints) {
  engine::Ref<CharacterFigure> figure = engine::Resources::Load<CharacterFigure>("Knocker/Character");
  ASSERT_TRUE(figure);
  engine::GameObject* root = engine.ActiveScene().CreateGameObject("Character");
  // Moved off the origin so that the check of the centre's x further down proves that baked
  // vertices include the root's position.
  root->transform()->SetPosition({1, 0, 0});
  engine::SkinnedMeshRenderer* body = figure->Build(*root);
  engine::Transform* torso = root->transform()->Find("Hips/Torso");
  // An assertion, because the torso is turned through this pointer later; the other joints only
  // need to exist.
  ASSERT_NE(torso, nullptr);
  for (const char* path : {"Hips/Torso/Head", "Hips/Torso/ArmL", "Hips/Torso/ArmR", "Hips/LegL", "Hips/LegR"})
    EXPECT_NE(root->transform()->Find(path), nullptr) << path;

  const engine::Mesh& rest = *body->sharedMesh.Get();
  engine::Mesh posed;
  body->BakeMesh(posed);
  ASSERT_EQ(posed.vertices.size(), rest.vertices.size());
  // At rest the figure stands on its root: feet at 0, the head's top at about 0.26 m.
  EXPECT_NEAR(posed.bounds().Min().y, 0.0f, 1e-4f);
  // The sum is 0.2595, so with the tolerance the top may lie between 0.2495 and 0.2695.
  EXPECT_NEAR(posed.bounds().Max().y, 0.11f + 0.095f + 0.055f - 0.0005f, 0.01f);
  EXPECT_NEAR(posed.bounds().center.x, 1.0f, 1e-4f);

  // If the joints in the content file are reordered, these two indices have to follow.
  const int head = 2, leg = 5;  // joint order of the content file
  const auto headBefore = HeightRange(posed, rest, head);
  const auto legBefore = HeightRange(posed, rest, leg);
  // Only the torso turns. The head hangs below it in the hierarchy and must follow, while the legs
  // hang from the hips beside it and must stay.
  torso->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));  // a full bow
  // `posed` is a snapshot, so it has to be baked again before the new heights can be read.
  body->BakeMesh(posed);
  const auto headAfter = HeightRange(posed, rest, head);
  // Stricter than a lower average: the highest point after the bow lies below the lowest point
  // before it.
  EXPECT_LT(headAfter.second, headBefore.first);  // the whole head went down
  EXPECT_NEAR(headAfter.second, 0.11f + 0.03f, 0.01f);  // level with the hips, half a head around
  // Exact equality is fair here, because no joint above the legs has changed.
  EXPECT_EQ(HeightRange(posed, rest, leg), legBefore);  // the legs did not move
}

TEST_F(KnockerContentTest, TheSetUpGivesTheKnockerAndCharactersTheirClipSets) {
  engine::Ref<KnockerSetup> setup = engine::Resources::Load<KnockerSetup>("Knocker/KnockerSetup");
  ASSERT_TRUE(setup);
  engine::GameObject* go = engine.ActiveScene().CreateGameObject("Knocker");
  auto* knocker = go->AddComponent<Knocker>();
  auto* character = go->AddComponent<CharacterAnimController>();
  setup->ApplyTo(*knocker);
  setup->ApplyTo(*character);
  // These two sizes are asserted because element 0 of both lists is read below.
  ASSERT_GE(knocker->knockAnims.size(), 2u);
  ASSERT_GE(knocker->LazyAnimClips.size(), 2u);
  EXPECT_GE(knocker->knockAnims[0].clip->size(), 2u);  // several bows cycling
  for (const CustomAnimClip& set : knocker->knockAnims) EXPECT_TRUE(set.GetAudioClipRandomly()) << "a bow without its knock";
  EXPECT_TRUE(knocker->LazyAnimClips[0].isLoop);       // the first is the default loop
  for (const auto& sets : {knocker->knockAnims, knocker->LazyAnimClips})
    for (const CustomAnimClip& set : sets)
      for (const auto& clip : *set.clip) EXPECT_TRUE(clip) << "a set names a clip that did not load";
  // The speed blend rises with the progress and reaches 1 at the maximum.
  EXPECT_LT(knocker->knockSpeedChangCurve.Evaluate(0), knocker->knockSpeedChangCurve.Evaluate(0.5f));
  EXPECT_FLOAT_EQ(knocker->knockSpeedChangCurve.Evaluate(1), 1.0f);
  EXPECT_FALSE(knocker->getKnockerNameDialogData->titleText.empty());
  EXPECT_EQ(character->IdleAnimClips.size(), 2u);
  EXPECT_TRUE(character->KneelTransition.IsValid());
  EXPECT_TRUE(character->KneelToKnockAnim);
}

TEST_F(KnockerContentTest, MalformedContentIsRefused) {
  // The smallest figure used here: one joint and one part. The cases below each change a single
  // place in it.
  const nlohmann::json figure = nlohmann::json::parse(R"({"name":"F","color":[1,1,1,1],
      "joints":[{"name":"Hips","parent":"","position":[0,1,0]}],
      "parts":[{"joint":"Hips","mesh":"Cube","center":[0,0,0],"size":[1,1,1]}]})");
  // Shows that the unchanged text is accepted, so a later refusal comes from the change.
  EXPECT_NO_THROW(CharacterFigure::FromJson(engine::ContentReader("F.json", figure.dump()).Root(), "F"));
  // `pointer` is a JSON pointer to the changed place, so "/parts/0/mesh" is the mesh of the first
  // part; `message` is a piece of the expected error text.
  struct Case {
    const char* what;
    const char* pointer;
    nlohmann::json value;
    const char* message;
  };
  const Case cases[] = {
      {"unknown mesh", "/parts/0/mesh", "Cone", "unknown mesh"},
      {"unknown joint", "/parts/0/joint", "Tail", "unknown joint"},
      {"parent listed later", "/joints/0/parent", "Torso", "before it is listed"},
      {"short vector", "/joints/0/position", nlohmann::json::array({0, 1}), "[x, y, z]"},
      {"typo in a key", "/colour", nlohmann::json::array({1, 1, 1, 1}), "unknown member"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy per case, so that faults do not pile up.
    nlohmann::json bad = figure;
    // Overwrites the value where the place exists. "/colour" does not exist, so it is added beside
    // the valid "color", and only the unknown key can cause that refusal.
    bad[nlohmann::json::json_pointer(c.pointer)] = c.value;
    try {
      const engine::ContentReader reader("F.json", bad.dump());
      CharacterFigure::FromJson(reader.Root(), "F");
      // Reached only when the parser throws nothing.
      ADD_FAILURE() << "accepted";
    } catch (const engine::JsonError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
