// Collision sounds: the speed threshold, the source or play-at-point, the uniform draw, an empty
// clip list, and a real contact.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/CollisionSound.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Builds one object with a CollisionSound in an engine of its own and hands made-up contacts
// straight to OnCollisionEnter, so the tests on this fixture alone need no physics step. What
// played is read back from the audio module's recorder through Started().
class CollisionSoundTest : public ::testing::Test {
 protected:
  // A fixed seed makes the clip draws the same on every run.
  void SetUp() override { engine::Random::InitState(5); }

  // The batch is open until the method returns, so the object wakes with its position, source and
  // clips already in place. Later objects can be added to the same scene by calling this again.
  CollisionSound* Build(bool withSource, int clipCount) {
    engine::ActivationBatch batch;
    engine::GameObject* go = e.ActiveScene().CreateGameObject("Can");
    go->transform()->SetPosition({1, 0, 2});
    if (withSource) {
      auto* s = go->AddComponent<engine::AudioSource>();
      // Off, so that a recorded voice comes from a collision and not from the source waking up.
      s->playOnAwake = false;
    }
    auto* sound = go->AddComponent<CollisionSound>();
    for (int i = 0; i < clipCount; ++i) {
      // The number at the end of the name is the clip's index, which the uniform-draw test reads
      // back. The fixture holds each clip as well, so it lives as long as the test.
      clips.push_back(std::make_shared<engine::AudioClip>("hit" + std::to_string(i), 0.3f));
      sound->collisionClip.push_back(clips.back());
    }
    return sound;
  }
  // The velocity points straight down, so its magnitude equals speed for the non-negative speeds
  // used here. Both pointers are null and the last argument is empty, so these tests hold only
  // while OnCollisionEnter decides on the velocity alone.
  static engine::Collision Contact(float speed) { return engine::Collision(nullptr, nullptr, {0, -speed, 0}, {}); }
  const std::vector<engine::AudioVoice>& Started() { return e.GetModule<engine::AudioModule>().recorder()->started; }

  engine::Engine e;
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
};

struct ThresholdCase {
  float speed;
  bool plays;
};
void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << "speed " << c.speed; }

class CollisionSoundThresholdTest : public CollisionSoundTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(CollisionSoundThresholdTest, PlaysFromTheThresholdUp) {
  CollisionSound* sound = Build(true, 1);
  // Set away from the default of 1, so the cases 1.999 and 2.0 show that this field is used and
  // that a speed equal to it already plays.
  sound->velThresholdToPlay = 2.0f;
  sound->OnCollisionEnter(Contact(GetParam().speed));
  EXPECT_EQ(Started().size(), GetParam().plays ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Speeds, CollisionSoundThresholdTest,
                         ::testing::Values(ThresholdCase{1.999f, false}, ThresholdCase{2.0f, true},
                                           ThresholdCase{7.0f, true}, ThresholdCase{0.0f, false}));

TEST_F(CollisionSoundTest, TheDefaultThresholdIsOneAndHitsOverlapOnTheSource) {
  CollisionSound* sound = Build(true, 1);
  EXPECT_EQ(sound->velThresholdToPlay, 1.0f);
  sound->OnCollisionEnter(Contact(1.0f));
  // No time passes between the two hits, so the first 0.3 s clip cannot have ended. Both must be
  // separate one-shot voices on the same source.
  sound->OnCollisionEnter(Contact(3.0f));
  ASSERT_EQ(Started().size(), 2u);
  for (const engine::AudioVoice& v : Started()) {
    EXPECT_TRUE(v.oneShot);
    EXPECT_EQ(v.sourceId, sound->GetComponent<engine::AudioSource>()->GetInstanceID());
  }
  // With a source present, the play-at-point path and its helper object must not be used.
  EXPECT_EQ(e.ActiveScene().Find("One shot audio"), nullptr);
}

TEST_F(CollisionSoundTest, WithoutASourceTheClipPlaysAtTheObjectsPosition) {
  CollisionSound* sound = Build(false, 1);
  sound->OnCollisionEnter(Contact(5.0f));
  ASSERT_EQ(Started().size(), 1u);
  // The position comes from Build. A spatial blend of 1 means fully 3D sound, so the place
  // matters.
  EXPECT_EQ(Started()[0].position, (engine::Vector3{1, 0, 2}));
  EXPECT_EQ(Started()[0].spatialBlend, 1.0f);
  EXPECT_NE(e.ActiveScene().Find("One shot audio"), nullptr);
}

TEST_F(CollisionSoundTest, ClipsAreDrawnUniformly) {
  CollisionSound* sound = Build(true, 3);
  // The expected names are drawn first, then the seed is set again and the collisions replay the
  // same sequence. This works only if each hit takes exactly one Range(0, 3) draw; one extra draw
  // would shift the names after it.
  engine::Random::InitState(99);
  std::vector<std::string> expected;
  for (int i = 0; i < 300; ++i) expected.push_back("hit" + std::to_string(engine::Random::Range(0, 3)));
  engine::Random::InitState(99);
  for (int i = 0; i < 300; ++i) sound->OnCollisionEnter(Contact(5.0f));
  ASSERT_EQ(Started().size(), 300u);
  int counts[3] = {0, 0, 0};
  for (size_t i = 0; i < 300; ++i) {
    EXPECT_EQ(Started()[i].clipName, expected[i]);
    ++counts[Started()[i].clipName.back() - '0'];
  }
  // An even split of 300 draws gives 100 per clip; 70 leaves room for chance, and the seed keeps
  // the result repeatable.
  for (int c : counts) EXPECT_GT(c, 70);
}

TEST_F(CollisionSoundTest, AnEmptyClipListPlaysAndDrawsNothing) {
  for (bool withSource : {true, false}) {
    CollisionSound* sound = Build(withSource, 0);
    engine::LogCapture cap;
    const auto before = engine::Random::State();
    sound->OnCollisionEnter(Contact(9.0f));
    EXPECT_TRUE(Started().empty());
    EXPECT_TRUE(cap.Texts().empty());
    // Draws once after the collision, rewinds to the state saved before it and draws again. The
    // two values match only if the collision took nothing from the generator.
    const float next = engine::Random::value();
    engine::Random::SetState(before);
    EXPECT_EQ(engine::Random::value(), next);
  }
}

// A real contact: a box falls 0.35 m onto the floor and meets it at about 2.6 m/s.
class CollisionSoundLandingTest : public CollisionSoundTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(CollisionSoundLandingTest, ABoxDroppedOnTheFloorSoundsWhenItLandsFastEnough) {
  {
    // The floor gets its own batch, closed before Build opens another. Its collider is 0.2 high
    // around y = 0, so its top is at 0.1.
    engine::ActivationBatch batch;
    engine::GameObject* floor = e.ActiveScene().CreateGameObject("Floor");
    floor->AddComponent<engine::BoxCollider>()->SetSize({4, 0.2f, 4});
  }
  CollisionSound* sound = Build(true, 1);
  // In these cases speed is the threshold, not the speed of the hit. The landing at sqrt(2 * 9.81
  // * 0.35), about 2.62 m/s, passes 1.0 and 2.4 but not 2.9.
  sound->velThresholdToPlay = GetParam().speed;
  // Replaces the position from Build before the first step. The box's underside is at 0.5 - 0.05 =
  // 0.45, which leaves the 0.35 m fall to the floor's top.
  sound->transform()->SetPosition({0, 0.5f, 0});
  sound->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
  sound->gameObject()->AddComponent<engine::Rigidbody>();
  e.RunFor(2.0f);
  if (GetParam().plays) {
    ASSERT_FALSE(Started().empty());
    EXPECT_NEAR(Started()[0].startTime, 0.267, 0.05);  // sqrt(2 * 0.35 / 9.81)
  } else {
    EXPECT_TRUE(Started().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Thresholds, CollisionSoundLandingTest,
                         ::testing::Values(ThresholdCase{1.0f, true}, ThresholdCase{2.4f, true},
                                           ThresholdCase{2.9f, false}));

}  // namespace
