// The text-entry dialog: tries, spaces, repeated openings, resets to the default setup, and
// validators that answer at once, later, or fail.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameUITestKit.h"
#include "UI/GetUserTextInputDialog.h"
#include "engine/core/Log.h"
#include "support/TestValidators.h"

namespace {

using UI::Widgets::InfoDisplayPanelData;

// Plays the user of the text-entry dialog: a test installs a validator, opens the dialog with
// Show, and lets Confirm fill the field and click. The outcome is then read from the tries line,
// the panel's and message's own active flags, and the texts recorded on the accepted channel.
// Validators that answer at once give their result within the click; delayed ones need frames to
// run first. The constructor sets known default data, which a plain Show and the reset after a
// rejection fall back on.
class DialogTest : public uitest::GameUITest {
 protected:
  DialogTest() {
    // The batch lasts to the end of the constructor, so the default data is already replaced when
    // it ends.
    engine::ActivationBatch batch;
    MakeDialog(parts, accepted.channel);
    dialog = parts.dialog;
    panel = parts.panel;
    message = parts.message;
    *dialog->DefaultData_UserTextInput = UserTextInputPanelSetupData("起名", "输入名字", "默认", "确定", false, 0);
  }

  // Each call creates a new validator object and points the dialog at it. Set its error code or
  // delay before Confirm, because an immediate validator answers within the click.
  template <class V>
  V* UseValidator() {
    auto* v = scene().CreateGameObject("Validator")->AddComponent<V>();
    dialog->textValidator = engine::Ref<TextValidator>(v);
    return v;
  }
  // Types text into the field and presses OK, as the player does.
  void Confirm(const std::string& text) {
    // SetText replaces the whole content. With a paid setup the same spot holds the cost button
    // instead of OK.
    panel->InputField->SetText(text);
    Click({250, 850});
  }
  // The active flag is checked before the text, so a count left in a hidden label is not taken for
  // one on display.
  std::string TriesLine() const {
    return dialog->RemainTriesText->gameObject()->activeSelf() ? dialog->RemainTriesText->text() : "hidden";
  }
  bool PanelShown() const { return panel->gameObject()->activeSelf(); }
  std::string MessageTitle() const {
    return message->gameObject()->activeSelf() ? message->TextTitle->text() : "none";
  }

  GetUserTextInputDialog* dialog = nullptr;
  UserTextInputPanel* panel = nullptr;
  InfoDisplayPanel* message = nullptr;
  StringRecorder accepted;
  Dialog parts;
};

TEST_F(DialogTest, TriesCountDownAndAnAcceptanceResetsThem) {
  auto* v = UseValidator<ImmediateTestValidator>();
  // Any code but 0 counts as a rejection here; 0 accepts the text.
  v->errCode = 1;
  dialog->Show();
  EXPECT_EQ(TriesLine(), "hidden");  // a fresh opening never shows a count

  struct Row {
    std::string line;
    int triedNum;
    bool panelShown;
  };
  // The line shows 3 - tries: after the first rejection 3 - 1 = 2. The third shows 0, but triedNum
  // is already back at 0 and the panel is hidden, so the line and the counter differ in that row.
  const Row table[] = {{"剩余尝试次数：2", 1, true}, {"剩余尝试次数：1", 2, true}, {"剩余尝试次数：0", 0, false}};
  for (const Row& r : table) {
    SCOPED_TRACE(r.line);
    Confirm("坏名字");
    EXPECT_EQ(TriesLine(), r.line);
    EXPECT_EQ(dialog->triedNum, r.triedNum);
    EXPECT_EQ(PanelShown(), r.panelShown);
    EXPECT_EQ(MessageTitle(), "不合规");
  }
  EXPECT_TRUE(dialog->gameObject()->activeSelf());  // only the panels are hidden

  dialog->Show();  // three fresh tries, and no "0" left over
  EXPECT_EQ(TriesLine(), "hidden");
  Confirm("坏名字");
  EXPECT_EQ(TriesLine(), "剩余尝试次数：2");
  // The acceptance comes with one try already spent, so the zero in triedNum below proves a reset.
  v->errCode = 0;
  Confirm("好名字");
  EXPECT_EQ(TriesLine(), "hidden");
  EXPECT_EQ(dialog->triedNum, 0);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(MessageTitle(), "成功");
  EXPECT_EQ(accepted.raised, (std::vector<std::string>{"好名字"}));
}

TEST_F(DialogTest, SpacesAreRemovedBeforeValidationAndFromTheRaisedText) {
  auto* v = UseValidator<ImmediateTestValidator>();
  dialog->Show();
  Confirm("  小 明 ");
  // The acceptance has hidden the panel, so it must be opened again before the next press.
  dialog->Show();
  Confirm("小\u3000明");  // a full-width space is not a space here
  EXPECT_EQ(v->requests, (std::vector<std::string>{"小明", "小\u3000明"}));
  EXPECT_EQ(accepted.raised, (std::vector<std::string>{"小明", "小\u3000明"}));
}

TEST_F(DialogTest, BlankTextIsIgnored) {
  auto* v = UseValidator<ImmediateTestValidator>();
  dialog->Show();
  // Three spaces shrink to an empty text, which stops before the validator: no request, no message
  // and no try spent.
  Confirm("   ");
  EXPECT_TRUE(v->requests.empty());
  EXPECT_EQ(MessageTitle(), "none");
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(dialog->triedNum, 0);
}

TEST_F(DialogTest, OpenedManyTimesEachPressValidatesOnce) {
  auto* v = UseValidator<ImmediateTestValidator>();
  // Show is called four times with no closing in between. If each call added another handler, the
  // single press below would give four requests.
  for (int i = 0; i < 4; ++i) dialog->Show();
  Confirm("阿明");
  EXPECT_EQ(v->requests.size(), 1u);
  EXPECT_EQ(accepted.raised.size(), 1u);
}

TEST_F(DialogTest, ARejectionRetriesWithTheDefaultSetup) {
  auto* v = UseValidator<ImmediateTestValidator>();
  v->errCode = 2;
  dialog->Show(std::make_shared<UserTextInputPanelSetupData>("改名", "付费改名", "旧名", "", true, 10));
  EXPECT_TRUE(panel->CostButton->gameObject()->activeSelf());
  EXPECT_FALSE(panel->OKButton->gameObject()->activeSelf());
  EXPECT_EQ(panel->TextCost->text(), "10");
  // The handler is invoked directly, and the immediate rejection has put the default setup back by
  // the time this call returns. The paid title, old name and cost button must all be gone.
  panel->OnConfirmButtonPressedValid.Invoke("坏名字");  // what the cost button ends with
  EXPECT_EQ(panel->TextTitle->text(), "起名");
  EXPECT_EQ(panel->InputField->text(), "默认");
  EXPECT_TRUE(panel->OKButton->gameObject()->activeSelf());
  EXPECT_FALSE(panel->CostButton->gameObject()->activeSelf());
  EXPECT_FALSE(panel->CloseButton->gameObject()->activeSelf());
  EXPECT_FALSE(panel->needCost());
}

TEST_F(DialogTest, ALaterAnswerKeepsTheValidatingMessageUntilItComes) {
  auto* v = UseValidator<DelayedTestValidator>();
  v->frames = 3;
  dialog->Show();
  Confirm("阿明");
  EXPECT_EQ(MessageTitle(), "检查中");
  EXPECT_TRUE(accepted.raised.empty());
  // Five frames cover the validator's delay of three with two to spare.
  engine.RunFrames(5);
  EXPECT_EQ(MessageTitle(), "成功");
  EXPECT_EQ(accepted.raised, (std::vector<std::string>{"阿明"}));
}

TEST_F(DialogTest, AFailingValidatorIsLoggedWithItsCauseAndCountsNoTry) {
  struct Case {
    const char* what;
    int frames;
  };
  for (const Case& c : {Case{"fails in the call", 0}, Case{"fails later", 2}}) {
    SCOPED_TRACE(c.what);
    auto* v = UseValidator<FailingTestValidator>();
    v->frames = c.frames;
    engine::LogCapture log;
    dialog->Show();
    Confirm("阿明");
    // Four frames cover the longer delay of two. The earlier failure needs none, and both rows
    // must end in the same state.
    engine.RunFrames(4);
    EXPECT_TRUE(log.Contains(std::string("GetUserTextInputDialog: text validation failed: ") +
                             FailingTestValidator::kMessage));
    EXPECT_EQ(MessageTitle(), "检查中");
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(dialog->triedNum, 0);
    EXPECT_TRUE(accepted.raised.empty());
    // The validator is removed and a frame run, so the next row starts with only its own.
    engine::Destroy(v->gameObject());
    engine.Step(1.0f / 60.0f);
  }
}

TEST_F(DialogTest, TheBaseValidatorFailsAtOnceAndLeavesTheValidatingMessage) {
  dialog->textValidator = engine::Ref<TextValidator>(scene().CreateGameObject("V")->AddComponent<TextValidator>());
  engine::LogCapture log;
  dialog->Show();
  // No frame runs after the press, so the failure must be logged within it.
  Confirm("阿明");
  EXPECT_TRUE(log.ContainsFragment("text validation failed"));
  EXPECT_EQ(MessageTitle(), "检查中");
}

TEST_F(DialogTest, ClosingThePanelBlanksItAndDropsItsHandlers) {
  UseValidator<ImmediateTestValidator>();
  dialog->Show(std::make_shared<UserTextInputPanelSetupData>("付费", "提示", "旧名", "好", true, 7));
  // The point lies within the close button's area, (900..1000, 1700..1800).
  Click({950, 1750});  // the close button of a paid entry
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(panel->TextTitle->text(), "");
  EXPECT_EQ(panel->InputField->text(), "");
  // The label and the value part ways here: the text still reads "7" while cost() is 0, so the
  // label does not tell whether a price applies.
  EXPECT_EQ(panel->TextCost->text(), "7");  // the price stays
  EXPECT_EQ(panel->cost(), 0);
  // No listener may remain on OK, or the next opening would add to it and one press would validate
  // twice.
  EXPECT_EQ(panel->OKButton->onClick.RuntimeListenerCount(), 0);
}

}  // namespace
