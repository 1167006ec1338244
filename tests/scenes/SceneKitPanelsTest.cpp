// The panels without code callers as the scene kit places them on a bare canvas, driven by
// clicks and typing through the UI: the sound grid's buttons and their selection, the text
// list's rows with their remove and add buttons, and the dialogue's prompt and reply panels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UI/DialogueControl.h"
#include "UI/SoundButton.h"
#include "UI/SoundPanel.h"
#include "UI/TextConfigger.h"
#include "engine/core/Log.h"
#include "engine/ui/UITestScene.h"
#include "scenes/SceneKit.h"

namespace {

namespace kit = scenes::kit;

constexpr float kDt = 1.0f / 60.0f;

// Each test builds its panel on an empty canvas and reaches its controls by clicking where they
// are laid out. The derived fixtures build theirs in the constructor and step one frame, so a test
// body starts with the panel already run once.
class SceneKitPanelsTest : public uitest::UITestScene {
 protected:
  engine::RectTransform* Area(const char* name, engine::Vector2 size) {
    return kit::Placed(scene(), name, canvasRect(), {0.5f, 0.5f}, size, {0, 0});
  }
  // The screen point at the centre of an element, as laid out this frame.
  engine::Vector2 CentreOf(engine::Transform* t) {
    // Rows and buttons may have been made or moved since the last frame; without a fresh layout
    // the corners could be old and the click would land elsewhere.
    ui().UpdateLayout();
    engine::Vector3 c[4];
    static_cast<engine::RectTransform*>(t)->GetWorldCorners(c);
    // Corners 0 and 2 are diagonally opposite, so their mean is the centre: (100, 40) and (300,
    // 100) give (200, 70). The world corners serve directly as screen points, with no canvas
    // conversion.
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  // Focuses the field with a click and types text into it.
  void Type(engine::InputField* field, const std::string& text) {
    // InjectText names no field, so the click has to give this one the focus first; the field must
    // therefore be visible when Type is called.
    Click(CentreOf(field->transform()));
    ui().InjectText(text);
    engine.Step(kDt);
  }
};

// -------------------------------------------------------------------------------------------------
// [SECTION] Sound grid

float Alpha(const engine::Ref<SoundButton>& button) { return button->ColorImage->color().a; }

TEST_F(SceneKitPanelsTest, TheSoundGridHasAButtonPerClipAndAClickChoosesOne) {
  // Holds shared ownership of the clips until the test ends, so the references in sounds stay
  // valid whatever the panel keeps.
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  std::vector<engine::Ref<engine::AudioClip>> sounds;
  for (const char* name : {"Rain", "Bell", "Drum"}) {
    clips.push_back(std::make_shared<engine::AudioClip>(name, 1.0f));
    sounds.emplace_back(clips.back());
  }
  SoundPanel* panel = kit::BuildSoundPanel(scene(), Area("Sounds", {800, 300}), sounds);
  EXPECT_TRUE(panel->SoundButtons().empty()) << "made before the first frame, not at creation";
  engine.Step(kDt);

  const auto& buttons = panel->SoundButtons();
  ASSERT_EQ(buttons.size(), 3u);
  const float templateAlpha = panel->SoundButtonPrefab->GetComponent<engine::Image>()->color().a;
  // The template's alpha must differ from both selection values; otherwise the check below could
  // not tell an untouched button from one already selected or deselected.
  ASSERT_NE(templateAlpha, SoundButton::kSelectedAlpha);
  ASSERT_NE(templateAlpha, SoundButton::kDeselectedAlpha);
  for (const auto& button : buttons) {
    EXPECT_EQ(button->transform()->parent(), panel->Grid.Get());
    EXPECT_EQ(Alpha(button), templateAlpha) << "no choice before the first click";
  }
  // Button 0 is the colour reference for all three buttons, so the loop below checks both that a
  // click changes alpha alone and that the buttons share one colour.
  const engine::Color rgb = buttons[0]->ColorImage->color();

  // Each button's click names its identifier (its place among the buttons) and chooses it alone.
  for (int clicked : {1, 0, 2}) {
    SCOPED_TRACE(clicked);
    // A new capture for each click: comparing with a one-element list then also fails if a click
    // logs a second line.
    engine::LogCapture log;
    Click(CentreOf(buttons[static_cast<size_t>(clicked)]->transform()));
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"OnClick " + std::to_string(clicked)});
    for (int i = 0; i < 3; ++i) {
      const engine::Color c = buttons[static_cast<size_t>(i)]->ColorImage->color();
      // Exactly one button is opaque after each click. Clicking 1 gives 0.5, 1, 0.5; clicking 0
      // next gives 1, 0.5, 0.5, so the earlier choice has to be undone.
      EXPECT_EQ(c.a, i == clicked ? 1.0f : 0.5f) << "button " << i;
      EXPECT_EQ(c.r, rgb.r);
      EXPECT_EQ(c.g, rgb.g);
      EXPECT_EQ(c.b, rgb.b);
    }
  }
}

// -------------------------------------------------------------------------------------------------
// [SECTION] Text list

engine::Transform* Part(engine::Transform* row, const char* name) {
  engine::Transform* part = row->Find(name);
  // A missing part is reported here by row and name, but null still goes back to the caller:
  // gtest's ASSERT macros work only in functions returning void.
  EXPECT_NE(part, nullptr) << row->gameObject()->name() << " has no " << name;
  return part;
}

// The starting texts hold "a" twice, so a test can tell removal by text from removal by position.
class TextListTest : public SceneKitPanelsTest {
 protected:
  TextListTest() {
    list = kit::BuildTextList(scene(), Area("Texts", {900, 900}), {"a", "b", "a"});
    engine.Step(kDt);
  }
  // Read anew on each call, because a rebuild replaces the row objects. Rows marked for
  // destruction are still included until their frame ends.
  std::vector<engine::Transform*> Rows() { return list->scrollViewContent->transform()->children(); }
  // What the rows show: each row's text, "input" for the input row.
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (engine::Transform* row : Rows()) {
      // A row's kind is told by which named child it has. An unknown row yields "?" rather than
      // being skipped, so it makes the comparison fail.
      if (engine::Transform* text = row->Find(TextConfigger::kItemTextName))
        out.push_back(text->gameObject()->GetComponent<engine::Label>()->text());
      else if (row->Find(TextConfigger::kInputFieldName))
        out.push_back("input");
      else
        out.push_back("?");
    }
    return out;
  }

  TextConfigger* list = nullptr;
};

TEST_F(TextListTest, ARowPerTextThenTheInputRowAndARemoveTakesTheFirstEqualText) {
  EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "b", "a", "input"}));

  Click(CentreOf(Part(Rows()[2], TextConfigger::kRemoveButtonName)));  // the second "a"
  // Removing by position would leave "a", "b"; the order "b", "a" shows that the first equal text
  // went, although the second one's button was clicked.
  EXPECT_EQ(list->itemsList, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"b", "a", "input"}));

  Click(CentreOf(Part(Rows()[1], TextConfigger::kRemoveButtonName)));
  // Rows() is called again because the previous click rebuilt the list; "b" is now the only text,
  // at index 0.
  Click(CentreOf(Part(Rows()[0], TextConfigger::kRemoveButtonName)));
  EXPECT_TRUE(list->itemsList.empty());
  EXPECT_EQ(Shown(), std::vector<std::string>{"input"});
  list->RemoveItem("z");  // absent: nothing removed, the rows rebuilt all the same
  // RemoveItem is called directly here, with no click to run frames, so a step is needed before
  // the old rows disappear.
  engine.Step(kDt);
  EXPECT_EQ(Shown(), std::vector<std::string>{"input"});
}

TEST_F(TextListTest, TheAddButtonChangesNothing) {
  // Keeps the row objects themselves, since a rebuild from the same texts would look identical in
  // Shown().
  std::vector<engine::Ref<engine::GameObject>> before;
  for (engine::Transform* row : Rows()) before.emplace_back(row->gameObject());
  engine::Transform* input = Rows().back();
  auto* field = Part(input, TextConfigger::kInputFieldName)->gameObject()->GetComponent<engine::InputField>();
  ASSERT_NE(field, nullptr);
  // With text waiting in the field, an unchanged list cannot be put down to empty input.
  Type(field, "c");
  ASSERT_EQ(field->text(), "c");

  engine::LogCapture log;
  Click(CentreOf(Part(input, TextConfigger::kAddButtonName)));
  engine.Step(kDt);
  EXPECT_EQ(list->itemsList, (std::vector<std::string>{"a", "b", "a"}));
  ASSERT_EQ(Rows().size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Rows()[i]->gameObject(), before[i].Get()) << "row " << i;
  EXPECT_EQ(field->text(), "c");
  EXPECT_TRUE(log.Texts().empty());
}

TEST_F(TextListTest, ARebuildRemovesTheOldRowsAtTheEndOfTheFrame) {
  std::vector<engine::Ref<engine::GameObject>> old;
  for (engine::Transform* row : Rows()) old.emplace_back(row->gameObject());

  list->AddItem("c");
  // Four old rows plus five new ones: "a", "b", "a", "c" and the input row.
  EXPECT_EQ(Rows().size(), 9u) << "the old rows stay until the frame ends";
  for (const auto& row : old) {
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->IsMarkedForDestroy());
  }
  engine.Step(kDt);
  // A reference turns false once its object is destroyed, which a raw pointer could not show.
  for (const auto& row : old) EXPECT_FALSE(row);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "b", "a", "c", "input"}));
}

// -------------------------------------------------------------------------------------------------
// [SECTION] Dialogue

class DialogueTest : public SceneKitPanelsTest {
 protected:
  DialogueTest() {
    dialogue = kit::BuildDialogue(scene(), kit::Stretched(scene(), "Dialogue", canvasRect()), "请稍候");
    dialogue->OnComfirmBtnPressedValidly.AddListener(this, [this] { ++validConfirms; });
    engine.Step(kDt);
  }
  bool PromptShown() const { return dialogue->promptPanel->activeSelf(); }
  bool ReplyShown() const { return dialogue->replyPanel->activeSelf(); }

  DialogueControl* dialogue = nullptr;
  int validConfirms = 0;
};

TEST_F(DialogueTest, ShowPromptShowsThePromptPanelOnlyAndLeavesItsText) {
  EXPECT_FALSE(PromptShown());
  EXPECT_FALSE(ReplyShown());
  struct Case {
    bool replyOpen;
    bool needReplyPanel;
    bool clearPromptActions;
  };
  for (const Case c :
       {Case{false, true, false}, Case{false, true, true}, Case{false, false, false}, Case{true, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.replyOpen << c.needReplyPanel << c.clearPromptActions);
    // Hides both panels first, so no case passes on what the previous one left open.
    dialogue->CloseDialogue();
    if (c.replyOpen) dialogue->ConfigReplyPanel(true, false);
    dialogue->ShowPrompt("另一段提示", c.needReplyPanel, c.clearPromptActions);
    engine.RunFrames(3, kDt);
    EXPECT_TRUE(PromptShown());
    EXPECT_EQ(ReplyShown(), c.replyOpen) << "the reply panel stays as it was";
    EXPECT_EQ(dialogue->promptText->text(), "请稍候");
  }

  bool ran = false;
  dialogue->DoThisAfterPrompt([&ran] { ran = true; }, 0.0f, true);
  dialogue->ClearPromptActions();
  engine.RunFrames(3, kDt);
  EXPECT_FALSE(ran) << "actions after the prompt are not run";
}

TEST_F(DialogueTest, TheConfirmButtonHidesTheReplyPanelAndKeepsTheReply) {
  dialogue->ShowPrompt("", true, false);
  // ShowPrompt does not open the reply panel, so it is opened here; the field and the confirm
  // button must be visible to be clicked.
  dialogue->ConfigReplyPanel(true, false);
  Type(dialogue->replyText.Get(), "你好");
  Click(CentreOf(dialogue->confirmBtn->transform()));
  EXPECT_FALSE(ReplyShown());
  EXPECT_TRUE(PromptShown());
  EXPECT_EQ(dialogue->GetReplyText(), "你好");
  EXPECT_EQ(validConfirms, 0) << "nothing raises it";
}

TEST_F(DialogueTest, TheReplyPanelOpensClosesAndEmptiesItsInputAsAsked) {
  struct Case {
    bool openBefore;
    bool active;
    bool clearText;
    std::string textAfter;
  };
  // The reply is emptied by clearText alone, whether the panel ends open (third case) or closed
  // (fourth).
  for (const Case& c : {Case{false, true, false, "你好"}, Case{true, false, false, "你好"}, Case{true, true, true, ""},
                        Case{false, false, true, ""}}) {
    SCOPED_TRACE(testing::Message() << c.openBefore << c.active << c.clearText);
    dialogue->replyPanel->SetActive(c.openBefore);
    // Refilled for every case; otherwise the fourth would find the field already emptied by the
    // third.
    dialogue->replyText->SetText("你好");
    dialogue->ConfigReplyPanel(c.active, c.clearText);
    EXPECT_EQ(ReplyShown(), c.active);
    EXPECT_EQ(dialogue->GetReplyText(), c.textAfter);
    // The active values alternate true, false, true, false, so each call has to change the prompt
    // panel from its previous state.
    dialogue->ConfigPromptPanel(c.active);
    EXPECT_EQ(PromptShown(), c.active);
  }
}

TEST_F(DialogueTest, CloseDialogueHidesBothPanelsAndEmptiesTheReply) {
  dialogue->ShowPrompt("", true, false);
  dialogue->ConfigReplyPanel(true, false);
  Type(dialogue->replyText.Get(), "你好");
  // The checks follow with no frame between, so closing has to take effect within the call.
  dialogue->CloseDialogue();
  EXPECT_FALSE(PromptShown());
  EXPECT_FALSE(ReplyShown());
  EXPECT_EQ(dialogue->GetReplyText(), "");
  EXPECT_EQ(dialogue->promptText->text(), "请稍候");
}

}  // namespace
