// Toggles and their groups, input fields, scroll views and progress bars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using engine::Toggle;
using engine::ToggleGroup;
using engine::Vector2;

// Three tabs share one group, and their listeners append to one list, so a test can check the
// order of events across tabs as well as their number.
class ToggleGroupTest : public uitest::UITestScene {
 protected:
  ToggleGroupTest() {
    group = Element("tabs", {0, 0}, {600, 100})->gameObject()->AddComponent<ToggleGroup>();
    // Each tab is 200 wide and they lie side by side from x = 0, so x = 300 falls in tab 1 (200 to
    // 400) and x = 100 in tab 0.
    for (int i = 0; i < 3; ++i) {
      engine::ActivationBatch batch;  // joined to the group before it lives, as a scene would
      engine::Image* img = ImageAt("tab", {200.0f * static_cast<float>(i), 0}, {200, 100}, group->transform());
      auto* t = img->gameObject()->AddComponent<Toggle>();
      auto* check = ImageAt("check", {0, 0}, {20, 20}, img->transform());
      t->graphic = engine::Ref<engine::Graphic>(check);
      t->SetGroup(group);
      const std::string name = "tab" + std::to_string(i);
      // The name is captured by value because it is a local of this loop pass, while the listener
      // runs later, during the tests.
      t->onValueChanged.AddListener(t, [this, name](bool on) { events.push_back(name + (on ? " on" : " off")); });
      tabs.push_back(t);
    }
  }
  ToggleGroup* group = nullptr;
  std::vector<Toggle*> tabs;
  std::vector<std::string> events;
};

// Joining the group turns nothing on; the choice of the first tab falls in the first frame, and it
// raises an event like any other change. Tests that want a clean record step once and then clear
// the events.
TEST_F(ToggleGroupTest, FirstTabIsTurnedOnWhenTheGroupStarts) {
  EXPECT_FALSE(group->AnyTogglesOn());
  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(tabs[0]->isOn());
  EXPECT_EQ(events, (std::vector<std::string>{"tab0 on"}));
  EXPECT_TRUE(tabs[0]->graphic->enabled());
  EXPECT_FALSE(tabs[1]->graphic->enabled());
}

TEST_F(ToggleGroupTest, TurningOneOnTurnsTheOthersOffWithTheirEvents) {
  engine.Step(1.0f / 60.0f);
  events.clear();
  Click({300, 50});  // tab1
  // The order matters to listeners: the tab that was on reports off before the new one reports on.
  EXPECT_EQ(events, (std::vector<std::string>{"tab0 off", "tab1 on"}));
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{tabs[1]}));

  events.clear();
  Click({300, 50});         // the tab that is on stays on
  tabs[1]->SetIsOn(true);   // no change, no event
  tabs[1]->SetIsOn(false);  // the last one on cannot go off
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(tabs[1]->isOn());

  tabs[2]->SetIsOn(true);  // from code, as a click
  EXPECT_EQ(events, (std::vector<std::string>{"tab1 off", "tab2 on"}));
  EXPECT_FALSE(tabs[1]->graphic->enabled());
}

TEST_F(ToggleGroupTest, SwitchOffAllowedAndTogglesOutsideAGroup) {
  // Set before the first step, because that step is when the group would otherwise turn its first
  // tab on.
  group->allowSwitchOff = true;
  engine.Step(1.0f / 60.0f);
  EXPECT_FALSE(group->AnyTogglesOn());  // nothing forced on
  Click({100, 50});
  Click({100, 50});
  EXPECT_EQ(events, (std::vector<std::string>{"tab0 on", "tab0 off"}));

  events.clear();
  // Leaving the group raises no event of its own: the list checked below holds just the two
  // changes made by SetIsOn.
  tabs[1]->SetGroup(nullptr);
  tabs[0]->SetIsOn(true);
  tabs[1]->SetIsOn(true);  // outside the group: both on
  EXPECT_TRUE(tabs[0]->isOn());
  EXPECT_EQ(events, (std::vector<std::string>{"tab0 on", "tab1 on"}));
}

// A field with its text, placeholder and caret, plus a record of both events. The box spans x 100
// to 500 and y 100 to 180, so a click at (200, 140) focuses it and its centre is at x = 300.
class InputFieldTest : public uitest::UITestScene {
 protected:
  InputFieldTest() {
    // The batch lasts to the end of the constructor, so the field has its label, placeholder,
    // caret and listeners before it becomes active.
    engine::ActivationBatch batch;
    engine::Image* box = ImageAt("field", {100, 100}, {400, 80});
    field = box->gameObject()->AddComponent<engine::InputField>();
    auto* text = Element("Text", {0, 0}, {400, 80}, box->transform())->gameObject()->AddComponent<engine::Label>();
    auto* hint = Element("Placeholder", {0, 0}, {400, 80}, box->transform())->gameObject()->AddComponent<engine::Label>();
    field->textComponent = engine::Ref<engine::Label>(text);
    field->placeholder = engine::Ref<engine::Graphic>(hint);
    engine::Image* mark = ImageAt("Caret", {0, 0}, {4, 40}, text->transform());
    // The caret lies over the field, so it must not be a target for presses meant for the field.
    mark->raycastTarget = false;
    field->caret = engine::Ref<engine::Graphic>(mark);
    field->onValueChanged.AddListener(field, [this](std::string s) { changes.push_back(s); });
    field->onEndEdit.AddListener(field, [this](std::string s) { ends.push_back(s); });
  }
  // The engine outlives this fixture's members and ends the focus when it closes: the listeners
  // that record into those members go first.
  ~InputFieldTest() override {
    field->onValueChanged.RemoveAllListeners();
    field->onEndEdit.RemoveAllListeners();
  }
  // Injects and then runs one frame, so the input has been handled and the label is up to date
  // when the caller checks.
  void Type(std::string s) {
    ui().InjectText(std::move(s));
    engine.Step(1.0f / 60.0f);
  }
  void Key(engine::UIKey k) {
    ui().InjectKey(k);
    engine.Step(1.0f / 60.0f);
  }
  engine::InputField* field = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TypedTextReachesOnlyTheFocusedField) {
  Type("ignored");
  EXPECT_EQ(field->text(), "");
  Click({200, 140});
  EXPECT_TRUE(field->isFocused());
  Type("Tom ");
  Type("猫");
  Key(engine::UIKey::Backspace);  // removes the whole character, not one byte
  Type("小明");
  EXPECT_EQ(field->text(), "Tom 小明");
  EXPECT_EQ(field->textComponent->text(), "Tom 小明");
  EXPECT_FALSE(field->placeholder->enabled());
  // One entry for each handled input, Backspace included; the text typed before the focus left
  // none.
  EXPECT_EQ(changes, (std::vector<std::string>{"Tom ", "Tom 猫", "Tom ", "Tom 小明"}));
  Key(engine::UIKey::Enter);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"Tom 小明"}));
}

// The caret shows while focused, blinking, just after the shown text; the IME's composition
// shows after the text without joining it, and both go when the edit ends.
TEST_F(InputFieldTest, TheCaretFollowsTheTextAndTheCompositionShowsUntilCommitted) {
  engine::Graphic* caret = field->caret.Get();
  // Reads the corners anew at each call, since the caret moves with the text; the x of corner 0 is
  // its left edge.
  auto caretLeft = [&] {
    engine::Vector3 c[4];
    caret->rectTransform()->GetWorldCorners(c);
    return c[0].x;
  };
  EXPECT_FALSE(caret->gameObject()->activeSelf());
  Click({200, 140});
  ASSERT_TRUE(caret->gameObject()->activeSelf());
  // Centred text: the caret's left edge is half the text's width right of the field's centre
  // (the headless measure: 32 units a wide character).
  EXPECT_NEAR(caretLeft(), 300.0f, 0.5f);
  Type("小明");
  EXPECT_NEAR(caretLeft(), 300.0f + 32.0f, 0.5f);

  ui().InjectComposition("xiao");
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(field->textComponent->text(), "小明xiao");
  EXPECT_EQ(field->text(), "小明");
  // Two wide characters of 32 and four narrow ones of 16 make 128 units, and half of that puts the
  // caret at 364: it follows the composition as well as the text.
  EXPECT_NEAR(caretLeft(), 300.0f + (64.0f + 4 * 16.0f) / 2, 0.5f);
  ui().InjectComposition("");
  Type("红");
  EXPECT_EQ(field->textComponent->text(), "小明红");
  // Two commits, two events: showing the composition in the label raised none.
  EXPECT_EQ(changes, (std::vector<std::string>{"小明", "小明红"}));

  // Blinking: off for the second half of each period, on again after it.
  std::vector<bool> shown;
  // Sixty frames are one second. Type already ran a frame, so the last sample is the 61st since
  // the commit, and the samples checked lie well apart.
  for (int frame = 0; frame < 60; ++frame) {
    engine.Step(1.0f / 60.0f);
    shown.push_back(caret->gameObject()->activeSelf());
  }
  EXPECT_TRUE(shown[10]);
  EXPECT_FALSE(shown[40]);
  EXPECT_TRUE(shown[59]);

  // Enter comes while a composition is still open: it is dropped, and neither the label nor the
  // end event contains it.
  ui().InjectComposition("hong");
  Key(engine::UIKey::Enter);
  EXPECT_FALSE(caret->gameObject()->activeSelf());
  EXPECT_EQ(field->textComponent->text(), "小明红");
  EXPECT_EQ(ends, (std::vector<std::string>{"小明红"}));
}

TEST_F(InputFieldTest, BytesThatAreNotUtf8BecomeReplacementCharacters) {
  Click({200, 140});
  Type("Jos\xE9");  // a Latin-1 keyboard's "é"
  // The lone byte becomes U+FFFD, which takes three bytes in UTF-8; Backspace then removes all
  // three as one character.
  EXPECT_EQ(field->text(), "Jos\xEF\xBF\xBD");
  Key(engine::UIKey::Backspace);
  EXPECT_EQ(field->text(), "Jos");
}

TEST_F(InputFieldTest, SetTextLimitAndEndingTheEditByPressingElsewhere) {
  field->characterLimit = 3;
  // The limit counts characters, not bytes: each of these takes three bytes, and three whole ones
  // are kept. The change event carries the text already cut.
  field->SetText("一二三四");
  EXPECT_EQ(field->text(), "一二三");
  field->SetTextWithoutNotify("");
  EXPECT_TRUE(field->placeholder->enabled());
  EXPECT_EQ(changes, (std::vector<std::string>{"一二三"}));

  Click({200, 140});
  Type("abcd\n");
  // The limit drops the d, and the line break does not get into the text either.
  EXPECT_EQ(field->text(), "abc");
  Click({900, 900});  // a press elsewhere ends the edit
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"abc"}));
  field->gameObject()->SetActive(false);  // not focused: no second end
  EXPECT_EQ(ends.size(), 1u);
}

// A view 300 by 400 whose top edge is at y = 500, over a column of ten rows of 100. The content is
// 1000 high, which leaves 1000 - 400 = 600 units to scroll.
class ScrollTest : public uitest::UITestScene {
 protected:
  ScrollTest() {
    view = Element("view", {100, 100}, {300, 400});
    view->gameObject()->AddComponent<engine::RectMask>();
    scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    content = Element("content", {0, 0}, {300, 0}, view);
    // Anchored along the view's top edge with its pivot there too, the content grows downwards,
    // and its anchored y is the distance scrolled: 0 at the top, 600 at the bottom.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});
    auto* col = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    // The column sets the rows' sizes, so the preferred height of 100 replaces the 1 by 1 they are
    // made with. Without forced expansion the rows add up to exactly 1000.
    col->childControlWidth = col->childControlHeight = true;
    col->childForceExpandHeight = false;
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 10; ++i) {
      engine::Button* row = ButtonAt("row", {}, {1, 1}, content);
      row->gameObject()->AddComponent<engine::LayoutElement>()->preferredHeight = 100;
      row->onClick.AddListener(row, [this, i] { clicked.push_back(i); });
    }
    scroll->content = engine::Ref<engine::RectTransform>(content);
    // Runs the layout now, so the tests start with the content's real height instead of the 0 it
    // was made with.
    ui().UpdateLayout();
  }
  engine::RectTransform* view = nullptr;
  engine::RectTransform* content = nullptr;
  engine::ScrollRect* scroll = nullptr;
  std::vector<int> clicked;
};

TEST_F(ScrollTest, DragMovesTheContentWithinItsBoundsAndClicksNothing) {
  EXPECT_NEAR(content->rect().height, 1000, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);  // at the top
  Click({200, 450});  // the first row: its top edge is the view's top (500)
  EXPECT_EQ(clicked, (std::vector<int>{0}));

  clicked.clear();
  // The press lands on the rows, which are buttons, so this also checks that a drag does not end
  // as a click.
  ui().InjectPointer({200, 300}, true);
  ui().InjectPointerMove({200, 450});  // up by 150: the content follows
  ui().InjectPointer({200, 450}, false);
  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(clicked.empty());
  EXPECT_NEAR(content->anchoredPosition().y, 150, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 150.0f / 600.0f, 1e-4f);

  ui().InjectPointer({200, 120}, true);
  // A move of 1380 on top of the 150 already scrolled would give 1530; the content stops at 600.
  ui().InjectPointerMove({200, 1500});  // far past the end: stops at the bottom
  ui().InjectPointer({200, 1500}, false);
  engine.Step(1.0f / 60.0f);
  EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f);
  // This point is 350 below the view's top; with 600 scrolled it is 950 down the content, inside
  // row 9 (900 to 1000).
  Click({200, 150});  // now the bottom of the view shows the last row
  EXPECT_EQ(clicked, (std::vector<int>{9}));

  scroll->SetVerticalNormalizedPosition(1.0f);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
}

TEST_F(ScrollTest, SmallContentSitsAtTheTop) {
  // Going from the last child down keeps the remaining indexes right whether a child leaves the
  // list at once or later. Rows 0 and 1 stay, 200 units in a view of 400.
  for (int i = 9; i >= 2; --i) engine::Destroy(content->GetChild(i)->gameObject());
  engine.Step(1.0f / 60.0f);
  // Pushed off the top on purpose: with nothing to scroll, the next layout must bring it back to
  // 0.
  content->SetAnchoredPosition({0, -50});
  ui().UpdateLayout();
  EXPECT_NEAR(content->rect().height, 200, 1e-3f);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
}

class ProgressBarTest : public uitest::UITestScene {};

TEST_F(ProgressBarTest, SetAtOnceOrTransitionToTheNewValue) {
  engine::Image* fill = ImageAt("fill", {0, 0}, {100, 10});
  fill->type = engine::Image::Type::Filled;
  engine::ProgressBar* bar = nullptr;
  {
    // The batch ends with this block, so the bar has its image and duration before it becomes
    // active.
    engine::ActivationBatch batch;
    bar = fill->gameObject()->AddComponent<engine::ProgressBar>();
    bar->foregroundBar = engine::Ref<engine::Image>(fill);
    bar->transitionDuration = 0.5f;
  }
  engine.Step(1.0f / 60.0f);

  bar->SetProgress(0.25f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
  // The value jumps to the clamped target at once, while the image still shows the old amount and
  // catches up over the following frames.
  bar->UpdateProgress(2.0f);  // clamped
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
  engine.RunFrames(15);  // 0.25 s: halfway
  // Half of the 0.5 s has passed: 0.25 + 0.75 * 0.5 = 0.625.
  EXPECT_NEAR(fill->fillAmount(), 0.625f, 1e-4f);
  EXPECT_TRUE(bar->isTransitioning());
  // 35 frames in all, past the 30 that the transition takes. The exact comparison below requires
  // it to end on the target itself, without a rounding remainder.
  engine.RunFrames(20);
  EXPECT_FALSE(bar->isTransitioning());
  EXPECT_EQ(fill->fillAmount(), 1.0f);
  bar->UpdateProgress(0.0f);
  bar->SetProgress(0.5f);  // a direct set ends the transition
  // Five more frames would show any movement towards 0 left over from the transition.
  engine.RunFrames(5);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
}

}  // namespace
