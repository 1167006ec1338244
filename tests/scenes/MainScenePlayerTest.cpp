// The main scene's player area as a player meets it: the new player's file from the authored
// defaults, and a fixed session (shop, inventory, an own word, the next phrase) whose saved file
// is compared byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "MainSceneKit.h"
#include "Player/MyPlayerController.h"
#include "UI/GetUserTextInputDialog.h"
#include "UI/Shop/ShopUI.h"
#include "UserData/MyPlayerDataManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "support/TestValidators.h"

namespace {

using scenetest::kDt;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The golden file's bytes. With PLOVINAR_WRITE_GOLDEN set, actual is written there first (to
// renew the files after a deliberate change of the format or the authored content).
std::string Golden(const char* name, const std::string& actual) {
  const std::string path = std::string(PLOVINAR_TEST_DATA_DIR) + "/player/" + name;
  if (std::getenv("PLOVINAR_WRITE_GOLDEN")) std::ofstream(path, std::ios::binary) << actual;
  return ReadFile(path);
}

// Instance numbers differ between runs; the golden files name the object instead.
std::string WithInstanceNames(const std::string& text) {
  static const std::regex id(R"("instanceID":(\d+))");
  std::string out;
  auto begin = std::sregex_iterator(text.begin(), text.end(), id);
  std::size_t last = 0;
  for (auto it = begin; it != std::sregex_iterator(); ++it) {
    out += text.substr(last, static_cast<std::size_t>(it->position()) - last);
    const engine::Object* object = engine::Object::FindByInstanceID(std::stoi((*it)[1]));
    out += "\"instanceID\":\"" + (object ? object->name() : std::string("?")) + "\"";
    last = static_cast<std::size_t>(it->position() + it->length());
  }
  return out + text.substr(last);
}

class MainScenePlayerTest : public scenetest::MainSceneTest {
 protected:
  std::string Saved() const { return ReadFile(dataFolder / UserData::MyPlayerDataManager::kFileName); }

  // The first shown item view on the open page of a screen.
  engine::Vector2 FirstShownView(const std::string& page) {
    engine::Transform* grid = Find(page)->transform()->Find("Content");
    for (int i = 0; i < grid->childCount(); ++i)
      if (grid->GetChild(i)->gameObject()->activeSelf()) return ScreenPointOf(grid->GetChild(i));
    ADD_FAILURE() << "no shown view on " << page;
    return {};
  }
};

TEST_F(MainScenePlayerTest, NewPlayerFileFromTheAuthoredDefaults) {
  engine::LogCapture log;
  engine.Step(kDt);
  EXPECT_TRUE(log.Contains("No User Data, Create from default"));
  EXPECT_EQ(Saved(), Golden("newPlayer.json", Saved()));
}

TEST_F(MainScenePlayerTest, FixedSessionSavesTheGoldenFile) {
  StartGame();
  // Buy the first form of address on sale.
  Tap(ScreenPointOf("ShopButton"));
  Tap(FirstShownView("ShopTabContainer_CallMe"));
  Tap(ScreenPointIn("BuyPanel", "Add"));
  Tap(ScreenPointIn("BuyPanel", "Confirm"));
  engine.RunFor(0.6f, kDt);
  EXPECT_EQ(Find("ShopUI")->transform()->Find("Message/Title")->gameObject()->GetComponentInChildren<engine::Label>()->text(),
            "交易成功!");
  // The shop's own counter follows the coins taken at the settlement, as the main one does.
  const std::string total = Get<engine::Label>("Count")->text();
  EXPECT_EQ(Find("ShopUI")->transform()->Find("CoinCount/Count")->gameObject()->GetComponent<engine::Label>()->text(), total);
  EXPECT_NE(total, "20");
  Tap(ScreenPointIn("ShopUI", "Message/OKButton"));
  ASSERT_FALSE(Find("Message")->activeSelf());
  Tap(ScreenPointIn("ShopUI", "ShopUICloseButton"));
  // Equip it in the inventory: the last view of the call-me page is the new entry.
  Tap(ScreenPointOf("InventoryButton"));
  ASSERT_FALSE(Find("ShopUI")->activeSelf());
  ASSERT_TRUE(Find("InventoryUI")->activeSelf());
  engine::Transform* callMePage = Find("TabContainer_CallMe")->transform()->Find("Content");
  const std::string bought = callMePage->GetChild(callMePage->childCount() - 1)->Find("Title")->gameObject()->GetComponentInChildren<engine::Label>()->text();
  Tap(ScreenPointOf(callMePage->GetChild(callMePage->childCount() - 1)));
  Tap(ScreenPointIn("InventoryUI", "InventoryUICloseButton"));
  // An own sentence through its paid entry.
  auto* validator = Find("NewSentenceDialog")->AddComponent<ImmediateTestValidator>();
  Get<GetUserTextInputDialog>("NewSentenceDialog")->textValidator = engine::Ref<TextValidator>(validator);
  Tap(ScreenPointOf("NewSentenceDialogButton"));
  Find("NewSentenceDialog")->GetComponentInChildren<engine::InputField>()->SetText("天天开心");
  Tap(ScreenPointIn("NewSentenceDialog", "UserTextInputPanel/CostButton"));
  Tap(ScreenPointIn("NewSentenceDialog", "InfoDisplayPanel/OKButton"));
  EXPECT_EQ(validator->requests, std::vector<std::string>{"天天开心"});

  // The bought word joins the equipped forms of address, the own sentence the sentences; the
  // next phrases draw from them.
  auto* player = Get<Player::MyPlayerController>("Player");
  const std::vector<std::string> callMe = player->inventory->cachedCallMe();
  const std::vector<std::string> sentences = player->inventory->cachedSentences();
  EXPECT_NE(std::find(callMe.begin(), callMe.end(), bought), callMe.end());
  EXPECT_NE(std::find(sentences.begin(), sentences.end(), "天天开心"), sentences.end());
  engine::LogCapture log;
  for (int knock = 0; knock < 40; ++knock) player->OnKnockedGround();
  EXPECT_TRUE(log.ContainsFragment("Knock phrase: " + bought + ","));
  EXPECT_TRUE(log.ContainsFragment(",天天开心"));
  engine.Quit();
  const std::string saved = WithInstanceNames(Saved());
  EXPECT_EQ(saved, Golden("afterSession.json", saved));
}

}  // namespace
