// The banner space: the height it keeps for the display's density and the canvas's scale,
// followed every frame, and laid out by a vertical layout group.
#include <gtest/gtest.h>

#include "GameUITestKit.h"
#include "UI/BlankSpaceForAd.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

// Checks that the strip's preferred height is HeightInDp × dpi / 160 ÷ canvas scale, first frame
// by frame on a lone element, then as input to a vertical layout group. The component writes the
// height into the LayoutElement beside it during a step, so each check steps the engine first. The
// density is global state in engine::Screen, which is why the destructor resets it for the tests
// that follow.
class BlankSpaceForAdTest : public uitest::GameUITest {
 protected:
  ~BlankSpaceForAdTest() override { engine::Screen::Reset(); }
};

TEST_F(BlankSpaceForAdTest, KeepsTheBannersHeightInCanvasUnits) {
  // The rows start from a height of 82: at 96 dpi, 82 × 0.6 = 49.2 pixels, and 49.2 / 0.5 = 98.4
  // canvas units.
  struct Case {
    float dpi;
    float canvasScale;
    float expected;
    const char* log;
  } cases[] = {
      {320, 1.0f, 164, "density=320"},   // scale factor 2
      {320, 0.5f, 328, "density=320"},   // half the canvas scale: twice the units
      {96, 0.5f, 98.4f, "density=96"},   // the desktop window's default
      {0, 1.0f, 0, "density=0"},          // no density reported: no space
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    engine::Screen::SetDpi(c.dpi);
    canvas->SetScaleFactor(c.canvasScale);
    // The capture has to exist before the component is added, since the density line is expected
    // before any frame has run.
    engine::LogCapture log;
    engine::RectTransform* rt = Element("BlankSpaceForAd", {0, 0}, {100, 10});
    auto* element = rt->gameObject()->AddComponent<engine::LayoutElement>();
    auto* space = rt->gameObject()->AddComponent<BlankSpaceForAd>([this](BlankSpaceForAd& s) {
      s.canvas = engine::Ref<engine::Canvas>(canvas);
    });
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{c.log}));
    engine.Step(1 / 60.f);
    EXPECT_NEAR(element->preferredHeight, c.expected, 1e-3f);
    // 41 is half of the starting 82, so the expected height halves as well, for example from 164
    // to 82.
    space->HeightInDp = 41;  // the next frame follows
    engine.Step(1 / 60.f);
    EXPECT_NEAR(element->preferredHeight, c.expected / 2, 1e-3f);
    engine::Destroy(rt->gameObject());
    engine.Step(1 / 60.f);
  }
}

TEST_F(BlankSpaceForAdTest, AVerticalLayoutKeepsTheStripFreeBelowTheRest) {
  engine::Screen::SetDpi(320);
  engine::RectTransform* column = Element("Column", {0, 0}, {1080, 1920});
  auto* group = column->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  group->childForceExpandHeight = false;
  group->childControlHeight = true;
  engine::RectTransform* content = Element("Content", {0, 0}, {1080, 100}, column);
  // Only the content is flexible, so it takes what the strip leaves: 1920 - 164 = 1756. With
  // forced expansion the strip would get a share of the spare height too.
  content->gameObject()->AddComponent<engine::LayoutElement>()->flexibleHeight = 1;
  engine::RectTransform* strip = Element("BlankSpaceForAd", {0, 0}, {1080, 10}, column);
  strip->gameObject()->AddComponent<engine::LayoutElement>();
  strip->gameObject()->AddComponent<BlankSpaceForAd>([this](BlankSpaceForAd& s) { s.canvas = engine::Ref<engine::Canvas>(canvas); });
  // The step comes before UpdateLayout because the layout group needs the preferred height that
  // the strip writes during the frame.
  engine.Step(1 / 60.f);
  ui().UpdateLayout();
  uitest::ExpectCorners(strip, engine::Rect(0, 0, 1080, 164));
  uitest::ExpectCorners(content, engine::Rect(0, 164, 1080, 1920 - 164));
}

}  // namespace
