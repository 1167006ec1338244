// The knocker's saved record, the manager that hands records to the scene's knocker and
// collects them for saving, and the name card's camera.
#include <gtest/gtest.h>

#include "KnockerTestKit.h"
#include "Objects/Knocker/KnockerManager.h"
#include "engine/render/Camera.h"
#include "engine/storage/JsonRecord.h"

namespace {

using knockertest::kDt;

// Pins the JSON text of a knocker's record, then follows records through the manager: InitKnockers
// hands them to the scene's knocker, and GetData returns the same shared objects for saving.
// Because they are shared, a name accepted later shows up in a list fetched earlier. The manager
// builds its list of knockers when it is enabled, so the tests set its default knocker first and
// switch it off and on after a change. The last test covers the name card's camera.
TEST(KnockerDataTest, SavedBytesOfTheDefaultsAndOfANewPlayersKnocker) {
  EXPECT_EQ(engine::JsonRecord::ToJson(KnockerData()), R"({"isInitialized":false,"name":"","probabilityToGenCoin":0.5})");
  const auto created = KnockerData::CreateDefault();
  EXPECT_EQ(engine::JsonRecord::ToJson(*created),
            R"({"isInitialized":true,"name":"小可爱","probabilityToGenCoin":0.5})");
  // Compares the pointers, not the contents, which are equal.
  EXPECT_NE(created, KnockerData::CreateDefault());  // a new record each time

  const auto read = engine::JsonRecord::FromJson<KnockerData>(R"({"isInitialized":true,"name":"阿福","probabilityToGenCoin":0.25})");
  EXPECT_TRUE(read.isInitialized);
  EXPECT_EQ(read.name, "阿福");
  // 0.25 is exact in binary, so plain equality is enough.
  EXPECT_EQ(read.probabilityToGenCoin, 0.25f);
}

class KnockerManagerTest : public knockertest::KnockerTest {
 protected:
  KnockerManagerTest() {
    // Holds activation back until the constructor ends, so the default knocker is already set when
    // the manager is enabled and builds its list.
    engine::ActivationBatch batch;
    manager = scene().CreateGameObject("KnockerManager")->AddComponent<KnockerManager>();
    manager->defaultKnockerToDisplay = engine::Ref<Knocker>(knocker);
  }
  bool DialogOpen() const { return dialog.dialog->gameObject()->activeSelf(); }
  // Answers "hidden" for an inactive card, which keeps it apart from a visible card with empty
  // text, as the unnamed record gives.
  std::string Card() const {
    return nameCard->activeSelf() ? knocker->ui->nameCardText->text->text() : std::string("hidden");
  }
  KnockerManager* manager = nullptr;
};

TEST_F(KnockerManagerTest, StartUpRecordsDecideBetweenTheCardAndTheNameDialog) {
  // The table separates two questions. The dialog opens whenever the record is not initialised,
  // even if it has a name such as "旧名"; the card is shown in all four cases with whatever name
  // there is.
  struct Case {
    const char* what;
    std::vector<std::shared_ptr<KnockerData>> records;
    bool dialogOpens;
    std::string card;
  };
  std::vector<Case> cases;
  cases.push_back({"a new player's default record", {KnockerData::CreateDefault()}, false, "小可爱"});
  cases.push_back({"a saved record without a name", {std::make_shared<KnockerData>()}, true, ""});
  cases.push_back({"a saved uninitialised record with a name",
                   {std::make_shared<KnockerData>(false, "旧名", 0.5f)}, true, "旧名"});
  cases.push_back({"two records, one knocker",
                   {std::make_shared<KnockerData>(true, "第一", 0.5f), std::make_shared<KnockerData>(true, "第二", 0.5f)},
                   false, "第一"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Closes the dialog that the previous case may have opened; otherwise it would still count as
    // open.
    dialog.dialog->gameObject()->SetActive(false);
    EXPECT_EQ(Card(), "hidden");  // the knocker's enable hid it
    manager->InitKnockers(c.records);
    // The knocker must hold the very record that was passed in, not a copy, or later changes would
    // miss the saved list.
    EXPECT_EQ(knocker->data, c.records.front());
    EXPECT_EQ(DialogOpen(), c.dialogOpens);
    EXPECT_EQ(Card(), c.card);
    // Saving hands back the live record only, not the extra entry.
    EXPECT_EQ(manager->GetData(), std::vector<std::shared_ptr<KnockerData>>{c.records.front()});
    // Switching the knocker off and on hides the card again, which the next round checks first.
    knocker->SetEnabled(false);
    knocker->SetEnabled(true);
  }
}

TEST_F(KnockerManagerTest, ANameAcceptedLaterIsInTheListHandedOutForSaving) {
  manager->InitKnockers({std::make_shared<KnockerData>()});
  // Fetched before the name arrives on purpose: the list holds shared pointers, so the change
  // below must be visible through it.
  const auto saved = manager->GetData();
  names.channel->RaiseEvent("阿福");
  EXPECT_EQ(engine::JsonRecord::ToJson(*saved.at(0)), R"({"isInitialized":true,"name":"阿福","probabilityToGenCoin":0.5})");
  EXPECT_EQ(Card(), "阿福");
}

TEST_F(KnockerManagerTest, AnEmptyListOrNoKnockerChangesNothing) {
  const auto before = knocker->data;
  manager->InitKnockers({});
  EXPECT_EQ(knocker->data, before);
  EXPECT_EQ(Card(), "hidden");

  // Clearing the reference alone is not enough, since the manager works from the list it built
  // when it was enabled; the switch off and on makes it build an empty one.
  manager->defaultKnockerToDisplay.Reset();
  manager->SetEnabled(false);
  manager->SetEnabled(true);  // the list is rebuilt at every enable
  EXPECT_TRUE(manager->GetData().empty());
  EXPECT_EQ(manager->GetKnocker(0), nullptr);
  manager->InitKnockers({KnockerData::CreateDefault()});
  EXPECT_EQ(knocker->data, before);
  EXPECT_EQ(Card(), "hidden");
}

TEST_F(KnockerManagerTest, ADestroyedKnockerIsSkipped) {
  EXPECT_EQ(manager->GetKnocker(0), knocker);
  // One past the end and -1 both give null instead of reading outside the list.
  EXPECT_EQ(manager->GetKnocker(1), nullptr);
  EXPECT_EQ(manager->GetKnocker(-1), nullptr);
  engine::Destroy(knocker->gameObject());
  // Runs a frame so that the destruction has taken effect before the checks.
  engine.Step(kDt);
  EXPECT_EQ(manager->GetKnocker(0), nullptr);
  EXPECT_TRUE(manager->GetData().empty());
  manager->InitKnockers({KnockerData::CreateDefault()});  // must not reach the dead knocker
}

TEST_F(KnockerManagerTest, TheNameCardCanvasFollowsTheUICameraEveryFrame) {
  auto* first = scene().CreateGameObject("UICamera")->AddComponent<engine::Camera>();
  auto* second = scene().CreateGameObject("OtherCamera")->AddComponent<engine::Camera>();
  UIControl::Instance()->SetUICamera(first);
  engine.Step(kDt);
  EXPECT_EQ(knocker->ui->canvas->worldCamera.Get(), first);
  UIControl::Instance()->SetUICamera(second);
  // The second change is what proves the fetch is repeated; a camera taken once at the start would
  // still be the first.
  engine.Step(kDt);
  EXPECT_EQ(knocker->ui->canvas->worldCamera.Get(), second);

  // With the fetch switched off the canvas keeps its last camera: UIControl now names the first,
  // but the second must remain.
  knocker->ui->fetchCameraFromUIControl = false;
  UIControl::Instance()->SetUICamera(first);
  engine.Step(kDt);
  EXPECT_EQ(knocker->ui->canvas->worldCamera.Get(), second);
}

}  // namespace
