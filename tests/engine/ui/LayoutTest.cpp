// Layout groups: a nested tree of vertical, horizontal and grid groups with layout elements,
// content size fitters, and children left out of the layout.
#include <gtest/gtest.h>

#include <string>

#include "UITestScene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using engine::LayoutElement;
using engine::Rect;
using engine::RectTransform;
using uitest::ExpectCorners;

class LayoutTest : public uitest::UITestScene {
 protected:
  LayoutElement* Sized(RectTransform* rt, float prefW, float prefH, float flexW = -1, float flexH = -1) {
    auto* le = rt->gameObject()->AddComponent<LayoutElement>();
    le->preferredWidth = prefW;
    le->preferredHeight = prefH;
    le->flexibleWidth = flexW;
    le->flexibleHeight = flexH;
    return le;
  }
};

TEST_F(LayoutTest, NestedVerticalAndHorizontalGroupsPlaceAndSizeEveryChild) {
  // A 400 x 600 panel whose lower-left corner is at (340, 660): top edge y = 1260.
  RectTransform* panel = Element("panel", {340, 660}, {400, 600});
  auto* column = panel->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->padding = {10, 10, 20, 20};
  column->spacing = 5;
  column->childControlWidth = column->childControlHeight = true;
  column->childForceExpandWidth = true;
  column->childForceExpandHeight = false;

  RectTransform* header = Element("header", {}, {1, 1}, panel);
  Sized(header, -1, 50);
  RectTransform* row = Element("row", {}, {1, 1}, panel);
  Sized(row, -1, 100, -1, 0);
  auto* rowGroup = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  rowGroup->spacing = 10;
  rowGroup->childControlWidth = rowGroup->childControlHeight = true;
  rowGroup->childForceExpandWidth = false;
  rowGroup->childForceExpandHeight = true;
  RectTransform* fixed = Element("fixed", {}, {1, 1}, row);
  Sized(fixed, 100, -1);
  RectTransform* flex1 = Element("flex1", {}, {1, 1}, row);
  Sized(flex1, 50, -1, 1);
  RectTransform* flex3 = Element("flex3", {}, {1, 1}, row);
  Sized(flex3, 50, -1, 3);
  RectTransform* hidden = Element("hidden", {7, 7}, {30, 30}, panel);
  hidden->gameObject()->SetActive(false);
  RectTransform* ignored = Element("ignored", {0, 0}, {10, 10}, panel);
  ignored->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
  RectTransform* filler = Element("filler", {}, {1, 1}, panel);
  Sized(filler, -1, -1, -1, 1);

  ui().UpdateLayout();

  // Column: 560 inner height; preferred 50 + 100 + 0 + 2 gaps = 160, the 400 surplus all goes
  // to the only flexible child. Every child spans the 380 inner width.
  ExpectCorners(header, Rect::MinMaxRect(350, 1190, 730, 1240));
  ExpectCorners(row, Rect::MinMaxRect(350, 1085, 730, 1185));
  ExpectCorners(filler, Rect::MinMaxRect(350, 680, 730, 1080));
  // Row: preferred 200 + 2 gaps = 220 of 380; the 160 surplus splits 1 : 3.
  ExpectCorners(fixed, Rect::MinMaxRect(350, 1085, 450, 1185));
  ExpectCorners(flex1, Rect::MinMaxRect(460, 1085, 550, 1185));
  ExpectCorners(flex3, Rect::MinMaxRect(560, 1085, 730, 1185));
  // Left alone: an inactive child and one that ignores layout.
  ExpectCorners(hidden, Rect::MinMaxRect(347, 667, 377, 697));
  ExpectCorners(ignored, Rect::MinMaxRect(340, 660, 350, 670));
}

TEST_F(LayoutTest, ShrinksBetweenMinAndPreferredAndAlignsWithoutFlexibleChildren) {
  RectTransform* bar = Element("bar", {0, 0}, {200, 40});
  auto* g = bar->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  g->childControlWidth = true;
  g->childForceExpandWidth = false;
  g->childForceExpandHeight = false;
  RectTransform* a = Element("a", {}, {10, 40}, bar);
  Sized(a, 150, -1)->minWidth = 50;
  RectTransform* b = Element("b", {}, {10, 40}, bar);
  Sized(b, 150, -1)->minWidth = 50;
  ui().UpdateLayout();
  // Min 100, preferred 300, size 200: halfway between, 100 each.
  ExpectCorners(a, Rect::MinMaxRect(0, 0, 100, 40));
  ExpectCorners(b, Rect::MinMaxRect(100, 0, 200, 40));

  // Wider than preferred with nothing flexible: the row is centred; uncontrolled heights stay.
  bar->SetSizeDelta({500, 40});
  g->childAlignment = engine::TextAnchor::MiddleCenter;
  a->SetSizeDelta({10, 20});
  b->SetSizeDelta({10, 20});
  ui().UpdateLayout();
  ExpectCorners(a, Rect::MinMaxRect(100, 10, 250, 30));
  ExpectCorners(b, Rect::MinMaxRect(250, 10, 400, 30));
}

TEST_F(LayoutTest, GridFillsRowsAlignsTheBlockAndFitsItsHeight) {
  RectTransform* grid = Element("grid", {100, 100}, {350, 10});
  auto* g = grid->gameObject()->AddComponent<engine::GridLayoutGroup>();
  g->padding = {5, 5, 5, 5};
  g->cellSize = {100, 50};
  g->spacing = {10, 10};
  g->childAlignment = engine::TextAnchor::UpperCenter;
  auto* fit = grid->gameObject()->AddComponent<engine::ContentSizeFitter>();
  fit->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(Element("cell", {}, {1, 1}, grid));
  ui().UpdateLayout();

  // 3 columns fit in 340; 3 rows: 5 + 3 * 50 + 2 * 10 + 5 = 180 tall, growing from the bottom
  // edge (pivot at the lower-left corner), so the top is at y = 280.
  EXPECT_NEAR(grid->rect().height, 180, 1e-3f);
  // The 320-wide block is centred in the 340 inner width: x from 115.
  ExpectCorners(cells[0], Rect::MinMaxRect(115, 225, 215, 275));
  ExpectCorners(cells[4], Rect::MinMaxRect(225, 165, 325, 215));
  ExpectCorners(cells[6], Rect::MinMaxRect(115, 105, 215, 155));
}

TEST_F(LayoutTest, LabelsReportTheirTextSize) {
  RectTransform* column = Element("column", {0, 0}, {600, 10});
  auto* g = column->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  g->childControlWidth = g->childControlHeight = true;
  g->childForceExpandWidth = g->childForceExpandHeight = false;
  auto* fit = column->gameObject()->AddComponent<engine::ContentSizeFitter>();
  fit->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  auto* label = Element("label", {}, {1, 1}, column)->gameObject()->AddComponent<engine::Label>();
  label->fontSize = 20;
  label->SetText("ab剩余\nx");
  ui().UpdateLayout();
  // Widest line: 2 ASCII (10 each) + 2 CJK (20 each); two lines of 24.
  ExpectCorners(label->rectTransform(), Rect::MinMaxRect(0, 0, 60, 48));
}

// A canvas with a reference resolution scales so that the reference just fits every screen:
// the screen's other side gets the extra room, and an element pinned to a corner stays there.
TEST_F(LayoutTest, AReferenceResolutionFitsEveryScreenShape) {
  canvas->referenceResolution = {1080, 1920};
  RectTransform* corner = Element("corner", {0, 0}, {100, 100});
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  corner->SetAnchoredPosition({0, 0});
  struct Case {
    int width, height;
    float scale;
    engine::Vector2 canvasSize;
  };
  const Case cases[] = {
      {540, 960, 0.5f, {1080, 1920}},     // the reference shape
      {720, 960, 0.5f, {1440, 1920}},     // wider and shorter: room at the sides
      {450, 1000, 450.0f / 1080, {1080, 2400}},  // narrower and taller: room above and below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine::Screen::SetSize(c.width, c.height);
    ui().UpdateLayout();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
    EXPECT_NEAR(canvasRect()->rect().width, c.canvasSize.x, 0.05f);
    EXPECT_NEAR(canvasRect()->rect().height, c.canvasSize.y, 0.05f);
    engine::Vector3 corners[4];
    corner->GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].x, static_cast<float>(c.width), 0.05f);  // overlay units are pixels
    EXPECT_NEAR(corners[2].y, static_cast<float>(c.height), 0.05f);
  }
}

}  // namespace
