// Quitting through the game manager: every OnDisable runs, with every object still alive,
// before anything is destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Managers/GameManager.h"
#include "engine/ui/UITestScene.h"

namespace {

// It lives outside the fixture, so components can still append to it while the engine is being
// torn down. As it keeps its content between tests, a test has to clear it first.
std::vector<std::string> gLog;

// The Ref turns false once its object is destroyed, so the line written in OnDisable shows whether
// destruction had already begun.
class Saver : public engine::Component {
 public:
  engine::Ref<engine::GameObject> other;
  void OnDisable() override { gLog.push_back(gameObject()->name() + " disabled, other alive: " + (other ? "yes" : "no")); }
  void OnDestroy() override { gLog.push_back(gameObject()->name() + " destroyed"); }
};

class GameManagerTest : public uitest::UITestScene {};

TEST_F(GameManagerTest, ExitButtonQuitsAtTheEndOfTheFrameDisablingEverythingFirst) {
  gLog.clear();
  auto* a = scene().CreateGameObject("a")->AddComponent<Saver>();
  auto* b = scene().CreateGameObject("b")->AddComponent<Saver>();
  // The two point at each other. If each object were disabled and destroyed in turn, the second
  // would log "no".
  a->other = engine::Ref<engine::GameObject>(b->gameObject());
  b->other = engine::Ref<engine::GameObject>(a->gameObject());
  engine::Button* exit = ButtonAt("Exit", {0, 0}, {100, 100});
  exit->onClick.AddPersistentListener([] { GameManager::Instance()->ExitGame(); });

  Click({50, 50});
  EXPECT_TRUE(engine.HasQuit());
  EXPECT_EQ(gLog, (std::vector<std::string>{"a disabled, other alive: yes", "b disabled, other alive: yes",
                                            "a destroyed", "b destroyed"}));
}

}  // namespace
