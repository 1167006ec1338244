// Animation clips from their JSON content form.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/storage/ContentReader.h"
#include "engine/core/Errors.h"
#include "engine/storage/Application.h"
#include "engine/storage/Resources.h"

namespace {

using engine::AnimationClip;

// The data directory comes in from the build as a string macro, so the fixtures are found whatever
// the working directory is.
const std::string kData = std::string(PLOVINAR_TEST_DATA_DIR) + "/animation";

TEST(AnimationClipTest, LoadsTracksKeysAndEventsFromAFile) {
  const auto clip = AnimationClip::LoadFile(kData + "/Wave.anim");
  EXPECT_EQ(clip->name(), "Wave");
  EXPECT_TRUE(clip->loop);
  EXPECT_FLOAT_EQ(clip->length, 1.0f);  // the last key, as no length is given
  ASSERT_EQ(clip->tracks.size(), 2u);

  const engine::AnimationTrack* arm = clip->FindTrack("Arm");
  ASSERT_NE(arm, nullptr);
  EXPECT_TRUE(arm->HasPosition());
  EXPECT_TRUE(arm->HasRotation());
  EXPECT_FALSE(arm->HasScale());
  EXPECT_EQ(arm->position[1].Length(), 0);  // y not animated
  // A keyframe holds time, value, in tangent and out tangent, so this one sits at time 1 with
  // value 2 and slope 2 on both sides.
  EXPECT_EQ(arm->position[0].keys[1], engine::Keyframe(1, 2, 2, 2));
  // Halfway along a line of slope 2 the value is 2 x 0.5 = 1. Tangents read as 0 would bend the
  // curve away from that line over most of its length.
  EXPECT_FLOAT_EQ(arm->position[0].Evaluate(0.5f), 1.0f);  // tangents along the line
  EXPECT_EQ(arm->rotation[2].keys[1], engine::Keyframe(0.5f, 45, 0, 0));  // tangents left out: 0

  // A child is addressed by its path with slashes, here the Hand below the Arm.
  const engine::AnimationTrack* hand = clip->FindTrack("Arm/Hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->scale[1].Length(), 1);
  ASSERT_EQ(clip->events.size(), 2u);
  EXPECT_EQ(clip->events[0].name, "Early");  // in time order
  EXPECT_FLOAT_EQ(clip->events[1].time, 0.75f);
}

TEST(AnimationClipTest, DefaultsAndGivenLength) {
  // No file is opened here: the reader gets the text itself, and its first argument is the label
  // that errors quote. The clip's name comes from the second argument of FromJson.
  const engine::ContentReader reader("still.anim", R"({"length": 2.5})");
  const auto clip = AnimationClip::FromJson(reader.Root(), "Still");
  EXPECT_EQ(clip->name(), "Still");
  EXPECT_FALSE(clip->loop);
  EXPECT_FLOAT_EQ(clip->length, 2.5f);
  EXPECT_TRUE(clip->tracks.empty());
}

TEST(AnimationClipTest, MalformedClipsAreRejectedWithWhere) {
  struct Case {
    const char* json;
    // Only a part of the message is compared, so the wording around it may change without breaking
    // the row.
    const char* fragment;
  };
  // One fault per row, so a rejection can only come from the rule the row is about. Two keys at
  // the same time 0 are refused because times must strictly increase, and 1e39 is a valid double
  // but lies beyond the largest float, about 3.4e38.
  const Case cases[] = {
      {R"({"lenght": 1})", "unknown member \"lenght\""},
      {R"({"tracks": [{"path": "A", "position": {"x": [[0, 1], [0, 2]]}}]})", "key times must increase"},
      {R"({"tracks": [{"path": "A", "scale": {"x": [[0, 1, 2]]}}]})", "[time, value] or [time, value, in, out]"},
      {R"({"tracks": [{"path": "A", "rotation": {"w": [[0, 1]]}}]})", "unknown member \"w\""},
      {R"({"tracks": [{"path": "A"}, {"path": "A"}]})", "a second track for path \"A\""},
      {R"({"length": -1})", "the length cannot be negative"},
      {R"({"events": [{"name": "x"}]})", "bad.anim: events[0]: the member \"time\" is missing"},
      {R"({"tracks": [{"path": "A", "scale": {"x": [[0, 1e39]]}}]})", "bad.anim: tracks[0].scale.x[0][1]: 1e39 is out of the float range"},
      {R"({"loop": 1})", "true or false is expected"},
  };
  for (const Case& c : cases) {
    try {
      const engine::ContentReader reader("bad.anim", c.json);
      AnimationClip::FromJson(reader.Root(), "Bad");
      // Reached only when nothing was thrown. The failure is not fatal, so the remaining rows
      // still run.
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const engine::JsonError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

TEST(AnimationClipTest, FileErrorsNameTheFile) {
  // A file that cannot be read is an IOError, while one that is read but does not parse is a
  // JsonError that carries the file name.
  EXPECT_THROW(AnimationClip::LoadFile(kData + "/Missing.anim"), engine::IOError);
  const std::string notJson = std::string(PLOVINAR_TEST_DATA_DIR) + "/animation/NotJson.anim";
  try {
    AnimationClip::LoadFile(notJson);
    ADD_FAILURE() << "accepted a file that is not JSON";
  } catch (const engine::JsonError& e) {
    EXPECT_NE(std::string(e.what()).find("NotJson.anim"), std::string::npos) << e.what();
  }
}

TEST(AnimationClipTest, ResourcesLoadClipsFromAnimFiles) {
  // The resource cache is static, so a clip left by another test could answer the load below;
  // emptying it first makes the load go to the file.
  engine::Resources::Clear();
  engine::Application::SetContentPath(PLOVINAR_TEST_DATA_DIR);
  AnimationClip::RegisterLoader();
  // The name is relative to the content path and has no extension, which is why the path is set
  // and the loader registered before this call.
  const engine::Ref<AnimationClip> clip = engine::Resources::Load<AnimationClip>("animation/Wave");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->tracks.size(), 2u);
  EXPECT_EQ(engine::Resources::Load<AnimationClip>("animation/Wave").Get(), clip.Get());  // loaded once
  // Cache and content path are process-wide and would otherwise reach the tests that run after
  // this one.
  engine::Resources::Clear();
  engine::Application::SetContentPath("");
}

}  // namespace
