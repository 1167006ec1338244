// Toast log and text spawner: place, parent, texts, colour, the shared spawner, and a logger
// whose scene fields are missing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Utils/ScreenLogger.h"
#include "Common/Utils/TextSpawnerUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingText.h"
#include "engine/ui/FloatingTextTemplate.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::FloatingText;
using engine::RectTransform;
using engine::Vector2;

// A UI with two places (the logger's and a phrase's), one shared spawner and a logger.
class ToastTest : public ::testing::Test {
 protected:
  // Builds the scene the tests share. Template values are set first, and the objects are wired
  // inside one activation batch, so the components are not activated until the constructor ends
  // and their fields are filled. The spawner gets a template but no parent or anchor: each user
  // must set those before its own spawn.
  ToastTest() {
    toastTemplate->riseSpeed = 0;  // texts stay where they were put
    toastTemplate->defaultColor = engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
    phraseTemplate->riseSpeed = 0;
    engine::ActivationBatch batch;
    canvas = MakeRect("Canvas", nullptr, {0, 0});
    canvas->gameObject()->AddComponent<engine::Canvas>();
    anchor = MakeRect("ToastAnchor", canvas, {10, 300});
    phraseParent = MakeRect("CharacterUI", canvas, {-200, 0});
    phraseAnchor = MakeRect("PhraseAnchor", canvas, {40, -120});
    spawner = scene().CreateGameObject("TextSpawner")->AddComponent<TextSpawnerUtil>();
    spawner->TextPrefab = phraseTemplate;
    logger = scene().CreateGameObject("ScreenLogger")->AddComponent<ScreenLogger>();
    logger->textPrefab = toastTemplate;
    logger->textSpawnTransform = anchor;
    logger->canvas = canvas;
    logger->textSpawner = spawner;
  }
  engine::Scene& scene() { return engine.ActiveScene(); }
  RectTransform* MakeRect(const char* name, RectTransform* parent, Vector2 pos) {
    // Creating the object with RectTransform as its transform type is what makes this cast valid.
    // A null parent puts the rect at the root of the scene.
    auto* rt = static_cast<RectTransform*>(scene().CreateGameObject<RectTransform>(name, parent)->transform());
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  // The texts of a template that are showing.
  static std::vector<FloatingText*> Showing(const engine::FloatingTextTemplate& t) {
    std::vector<FloatingText*> out;
    for (FloatingText* f : t.Instances())
      if (f->inUse()) out.push_back(f);
    return out;
  }
  // The knock phrase's way of using the shared spawner.
  FloatingText* SpawnPhrase(const std::string& left, const std::string& right) {
    spawner->TextSpawnTransform = phraseAnchor;
    spawner->RectParent = phraseParent;
    return spawner->Spawn(left, right, nullptr);
  }

  engine::Engine engine;
  std::shared_ptr<engine::FloatingTextTemplate> toastTemplate = std::make_shared<engine::FloatingTextTemplate>("Toast");
  std::shared_ptr<engine::FloatingTextTemplate> phraseTemplate = std::make_shared<engine::FloatingTextTemplate>("Phrase");
  // The raw pointers below refer to objects in the engine's scene and do not own them. They are
  // filled in by the constructor.
  RectTransform* canvas;
  RectTransform* anchor;
  RectTransform* phraseParent;
  RectTransform* phraseAnchor;
  TextSpawnerUtil* spawner;
  ScreenLogger* logger;
};

// One call has two results that are checked separately: a toast under the canvas at the anchor's
// position, and a single Info line with the same text.
TEST_F(ToastTest, LogTextShowsAToastAtTheAnchorAndWritesTheLogLine) {
  engine::LogCapture log;
  ASSERT_EQ(ScreenLogger::Instance(), logger);
  ScreenLogger::Instance()->LogText("载入玩家数据中...");
  auto shown = Showing(*toastTemplate);
  ASSERT_EQ(shown.size(), 1u);
  FloatingText* t = shown[0];
  EXPECT_EQ(t->leftText(), "载入玩家数据中...");
  EXPECT_EQ(t->rightText(), "");
  EXPECT_EQ(t->transform()->parent(), canvas);
  EXPECT_EQ(t->rectTransform()->anchoredPosition(), Vector2(10, 300));
  EXPECT_EQ(t->transform()->localScale(), engine::Vector3::One());
  EXPECT_EQ(t->color(), toastTemplate->defaultColor);  // the plain form keeps the template's colour
  // Exactly one line, so a successful spawn adds no message of its own to the log.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Info);
  EXPECT_EQ(log.Lines()[0].text, "载入玩家数据中...");
}

// The colour argument counts only when the flag before it is true. With false, the red that was
// passed is ignored and the template's default stays.
TEST_F(ToastTest, TheColourIsAppliedOnlyWhenAsked) {
  const engine::Color red = engine::Color::Red();
  logger->LogText("a", false, red);
  logger->LogText("b", true, red);
  auto shown = Showing(*toastTemplate);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->color(), toastTemplate->defaultColor);
  EXPECT_EQ(shown[1]->color(), red);
}

// An empty string is treated as a text like any other and is not skipped, neither on the screen
// nor in the log.
TEST_F(ToastTest, AnEmptyTextSpawnsAnEmptyToastAndLogsAnEmptyLine) {
  engine::LogCapture log;
  logger->LogText("");
  auto shown = Showing(*toastTemplate);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->leftText(), "");
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{""}));
}

// The spawner's parent and anchor are shared state and the last writer wins. The logger therefore
// has to set its own place for each toast; otherwise this one would appear under the phrase's
// parent at (40, -120).
TEST_F(ToastTest, AToastAfterAPhraseOnTheSharedSpawnerShowsAtTheLoggersPlace) {
  FloatingText* phrase = SpawnPhrase("老板", "您好");
  logger->LogText("获得金币");
  ASSERT_NE(phrase, nullptr);
  EXPECT_EQ(phrase->sourceTemplate(), phraseTemplate.get());  // the spawner's own template
  EXPECT_EQ(phrase->transform()->parent(), phraseParent);
  EXPECT_EQ(phrase->rectTransform()->anchoredPosition(), Vector2(40, -120));
  EXPECT_EQ(phrase->rightText(), "您好");
  auto toasts = Showing(*toastTemplate);
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0]->transform()->parent(), canvas);
  EXPECT_EQ(toasts[0]->rectTransform()->anchoredPosition(), Vector2(10, 300));
  // And the other way round: the phrase user re-points the spawner before its own spawn.
  FloatingText* second = SpawnPhrase("大哥", "吉祥");
  EXPECT_EQ(second->transform()->parent(), phraseParent);
  EXPECT_EQ(second->rectTransform()->anchoredPosition(), Vector2(40, -120));
}

// The anchor's position is read once, at the spawn. The first text stays at (10, 300) during the
// three frames, which also relies on the zero rise speed, and the second appears at (-50, 20).
TEST_F(ToastTest, MovingTheAnchorLaterDoesNotMoveSpawnedTexts) {
  logger->LogText("一");
  anchor->SetAnchoredPosition({-50, 20});
  engine.RunFrames(3);
  logger->LogText("二");
  auto shown = Showing(*toastTemplate);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->rectTransform()->anchoredPosition(), Vector2(10, 300));
  EXPECT_EQ(shown[1]->rectTransform()->anchoredPosition(), Vector2(-50, 20));
}

TEST_F(ToastTest, ARecycledTextIsPlacedAgainByItsNextUser) {
  // Set before the toast is spawned, and shorter than the 0.2 s run below, so the text has expired
  // by then and can be reused.
  toastTemplate->lifetime = 0.1f;
  SpawnPhrase("x", "y");
  logger->LogText("旧");
  FloatingText* first = Showing(*toastTemplate).at(0);
  engine.RunFor(0.2f);
  EXPECT_TRUE(Showing(*toastTemplate).empty());
  // The same pooled text, re-used through the spawner for another place.
  spawner->TextSpawnTransform = phraseAnchor;
  spawner->RectParent = phraseParent;
  // Asking for the toast template here, and not the spawner's own, is what returns the pooled
  // text. Its parent, position and texts must all be written again, or it would show up in the
  // logger's place with the old words.
  FloatingText* again = spawner->Spawn("新", "", toastTemplate);
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->transform()->parent(), phraseParent);
  EXPECT_EQ(again->rectTransform()->anchoredPosition(), Vector2(40, -120));
  EXPECT_EQ(again->leftText(), "新");
}

// Each of the three references is needed. If one is missing, Spawn returns null and gives a
// warning that names it.
TEST_F(ToastTest, SpawnWithoutTemplateParentOrAnchorSpawnsNothing) {
  struct Case {
    const char* name;
    std::function<void(TextSpawnerUtil*)> unset;
  };
  for (const Case& c : {Case{"template", [](TextSpawnerUtil* s) { s->TextPrefab.Reset(); }},
                        Case{"parent", [](TextSpawnerUtil* s) { s->RectParent.Reset(); }},
                        Case{"anchor", [](TextSpawnerUtil* s) { s->TextSpawnTransform.Reset(); }}}) {
    SCOPED_TRACE(c.name);
    // All three are set again in each pass, so that the one removed below is the only one missing
    // and the warning names the right thing.
    spawner->TextPrefab = phraseTemplate;
    spawner->TextSpawnTransform = phraseAnchor;
    spawner->RectParent = phraseParent;
    c.unset(spawner);
    // A new capture for each pass, so the expected list holds one warning and not those of earlier
    // passes.
    engine::LogCapture log;
    EXPECT_EQ(spawner->Spawn("a", "b"), nullptr);
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              (std::vector<std::string>{std::string("TextSpawnerUtil: no floating text spawned, the ") + c.name +
                                        " is not set"}));
  }
  // Includes texts not in use: the checks come before anything is created, so a failed spawn
  // leaves no hidden text in the pool.
  EXPECT_TRUE(phraseTemplate->Instances().empty());
}

// The toast is optional and the log line is not. Whatever the toast lacks, both messages must
// still be written at Info level.
TEST_F(ToastTest, ALoggerWithMissingSceneFieldsStillWritesTheLine) {
  struct Case {
    const char* name;
    std::function<void(ScreenLogger*)> unset;
  };
  const std::vector<Case> cases = {
      {"spawner", [](ScreenLogger* l) { l->textSpawner.Reset(); }},
      {"anchor", [](ScreenLogger* l) { l->textSpawnTransform.Reset(); }},
      {"canvas", [](ScreenLogger* l) { l->canvas.Reset(); }},
      {"template", [](ScreenLogger* l) { l->textPrefab.Reset(); }},
      {"spawner destroyed", [this](ScreenLogger*) {
         engine::Destroy(spawner->gameObject());
         engine.Step(1 / 60.f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A second logger next to the fixture's, used directly and not through Instance. It is new in
    // each pass, so its warning has not been given yet.
    auto* l = scene().CreateGameObject("logger")->AddComponent<ScreenLogger>();
    l->textPrefab = toastTemplate;
    l->textSpawnTransform = anchor;
    l->canvas = canvas;
    l->textSpawner = spawner;
    c.unset(l);
    // Started after the field is removed, so whatever the step in the last case may log is not
    // counted.
    engine::LogCapture log;
    l->LogText("登录失败，请重新尝试");
    // The second message is there to show that the warning is not repeated while the field stays
    // missing.
    l->LogText("second");
    EXPECT_EQ(log.Texts(engine::LogLevel::Info), (std::vector<std::string>{"登录失败，请重新尝试", "second"}));
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);  // said once
    EXPECT_TRUE(toastTemplate->Instances().empty());
  }
}

// Uses no fixture, so the scene holds no logger when Instance is called. Instance creates one on
// an object named "ScreenLogger", with none of its scene fields set.
TEST(ScreenLoggerCreated, AnInstanceMadeOnDemandLogsWithoutToasts) {
  // Has to be alive before Instance is called, as the new object needs a scene to be placed in.
  engine::Engine e;
  engine::LogCapture log;
  ScreenLogger* l = ScreenLogger::Instance();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->gameObject()->name(), "ScreenLogger");
  l->LogText("玩家数据载入完成...", true, engine::Color::Red());
  // Looks at Info lines alone, so a warning about the missing fields would not disturb the
  // comparison.
  EXPECT_EQ(log.Texts(engine::LogLevel::Info), (std::vector<std::string>{"玩家数据载入完成..."}));
}

}  // namespace
