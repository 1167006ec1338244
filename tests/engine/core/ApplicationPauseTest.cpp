// The application-pause signal: who hears it, when, and what a handler may do from inside it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

using engine::Engine;
using engine::GameObject;

// Each handler call appends here and the tests compare the whole vector, so a missing, extra or
// misplaced call fails. The engine calls the components, which know nothing of the fixture, hence
// a global; SetUp empties it.
std::vector<std::string> gHeard;

class PauseListener : public engine::Component {
 public:
  std::string tag;
  bool quitOnPause = false;
  bool throwOnPause = false;
  void OnApplicationPause(bool paused) override {
    // Recorded before the throw or the quit, so a handler that fails still shows up in the log.
    gHeard.push_back(tag + (paused ? ".pause" : ".resume"));
    if (throwOnPause) throw std::runtime_error("boom");
    if (quitOnPause) Engine::Instance().Quit();
  }
  void OnDisable() override { gHeard.push_back(tag + ".OnDisable"); }
};

class ApplicationPauseTest : public ::testing::Test {
 protected:
  void SetUp() override { gHeard.clear(); }
  PauseListener* Add(const std::string& tag) {
    GameObject* go = engine.ActiveScene().CreateGameObject(tag);
    // Holds back activation until Add returns, so the tag is set before a callback can record it.
    engine::ActivationBatch batch;
    auto* l = go->AddComponent<PauseListener>();
    l->tag = tag;
    return l;
  }
  Engine engine;
};

TEST_F(ApplicationPauseTest, EnabledComponentsHearEachChangeInCreationOrder) {
  Add("a");
  Add("off")->SetEnabled(false);
  Add("hidden")->gameObject()->SetActive(false);
  Add("b");
  engine.Step(1.0f / 60.0f);
  gHeard.clear();  // the OnDisable of the two switched off

  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(true);  // no change: nothing raised
  EXPECT_TRUE(engine.IsApplicationPaused());
  engine.SetApplicationPaused(false);

  EXPECT_EQ(gHeard, (std::vector<std::string>{"a.pause", "b.pause", "a.resume", "b.resume"}));
}

TEST_F(ApplicationPauseTest, ComponentsNotYetStartedHearItToo) {
  // No Step runs before the pause, so the component has not had its Start.
  Add("fresh");
  engine.SetApplicationPaused(true);
  EXPECT_EQ(gHeard, (std::vector<std::string>{"fresh.pause"}));
}

TEST_F(ApplicationPauseTest, QuitAskedByAHandlerWaitsUntilEveryoneHeardIt) {
  Add("a")->quitOnPause = true;
  Add("b");
  engine.SetApplicationPaused(true);
  // True as soon as SetApplicationPaused returns: outside a frame the quit that "a" asked for
  // waits only for "b", not for a next Step.
  EXPECT_TRUE(engine.HasQuit());
  EXPECT_EQ(gHeard, (std::vector<std::string>{"a.pause", "b.pause", "a.OnDisable", "b.OnDisable"}));
}

TEST_F(ApplicationPauseTest, AThrowingHandlerIsLoggedAndTheOthersStillHear) {
  Add("a")->throwOnPause = true;
  Add("b");
  engine::LogCapture log;
  engine.SetApplicationPaused(true);
  EXPECT_EQ(gHeard, (std::vector<std::string>{"a.pause", "b.pause"}));
  // Fatal on a wrong count, because the next check indexes the first error.
  ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
  EXPECT_NE(log.Texts(engine::LogLevel::Error)[0].find("OnApplicationPause"), std::string::npos);
}

}  // namespace
