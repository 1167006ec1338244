// Floating texts: spawn from a template, rise, fade, return to the pool and get reused.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/FloatingText.h"
#include "engine/ui/FloatingTextTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Color;
using engine::FloatingText;
using engine::FloatingTextTemplate;

class FloatingTextTest : public ::testing::Test {
 protected:
  FloatingTextTest() : tpl(std::make_shared<FloatingTextTemplate>("Toast")) {
    tpl->lifetime = 1.0f;
    tpl->fadeDuration = 0.5f;
    tpl->riseSpeed = 60.0f;
    tpl->fontSize = 28;
    tpl->defaultColor = Color(1, 1, 0, 1);
  }
  engine::Engine engine;
  std::shared_ptr<FloatingTextTemplate> tpl;
};

TEST_F(FloatingTextTest, SpawnGivesTemplateLookAndTexts) {
  FloatingText* ft = tpl->Spawn();
  ASSERT_NE(ft, nullptr);
  ASSERT_NE(ft->rectTransform(), nullptr);
  EXPECT_TRUE(ft->gameObject()->activeSelf());
  EXPECT_EQ(ft->color(), Color(1, 1, 0, 1));
  ASSERT_NE(ft->leftLabel(), nullptr);
  EXPECT_EQ(ft->leftLabel()->fontSize, 28);
  ft->SetLeftText("你好");
  ft->SetRightText("+1");
  EXPECT_EQ(ft->leftLabel()->text(), "你好");
  EXPECT_EQ(ft->rightText(), "+1");
  ft->SetColor(Color(0, 1, 0, 1));
  EXPECT_EQ(ft->rightLabel()->color(), Color(0, 1, 0, 1));
  EXPECT_FALSE(ft->leftLabel()->raycastTarget);  // texts never swallow presses
}

// Two parts meet at the split; a text alone (a toast) is centred on the whole width. The
// labels never wrap: the rectangle is only where the text is anchored.
TEST_F(FloatingTextTest, TwoPartsMeetAtTheSplitAndATextAloneIsCentred) {
  tpl->leftFraction = 0.4f;
  FloatingText* ft = tpl->Spawn();
  auto* left = static_cast<engine::RectTransform*>(ft->leftLabel()->transform());
  ft->SetLeftText("大爷，");
  ft->SetRightText("我爱你");
  EXPECT_EQ(left->anchorMax().x, 0.4f);
  EXPECT_EQ(ft->leftLabel()->alignment, engine::TextAnchor::MiddleRight);
  EXPECT_EQ(ft->rightLabel()->alignment, engine::TextAnchor::MiddleLeft);
  ft->SetRightText("");
  EXPECT_EQ(left->anchorMax().x, 1.0f);
  EXPECT_EQ(ft->leftLabel()->alignment, engine::TextAnchor::MiddleCenter);
  EXPECT_FALSE(ft->leftLabel()->wrap);
  EXPECT_FALSE(ft->rightLabel()->wrap);
}

TEST_F(FloatingTextTest, RisesFadesAndReturnsToPoolAtEndOfLifetime) {
  FloatingText* ft = tpl->Spawn();
  ft->rectTransform()->SetAnchoredPosition({0, 0});
  engine.RunFrames(1);  // started; the first Update runs in this frame
  const float y0 = ft->rectTransform()->anchoredPosition().y;
  engine.RunFrames(30);
  EXPECT_NEAR(ft->rectTransform()->anchoredPosition().y - y0, 30.0f, 1e-2f);  // 60 units/s * 0.5 s
  EXPECT_NEAR(ft->leftLabel()->color().a, 1.0f, 0.05f);
  engine.RunFrames(15);  // 0.75 s old: halfway through the fade
  EXPECT_NEAR(ft->leftLabel()->color().a, 0.5f, 0.05f);
  EXPECT_EQ(ft->color().a, 1.0f);  // the set colour is kept; only the shown alpha fades
  EXPECT_TRUE(ft->inUse());
  engine.RunFrames(20);
  EXPECT_FALSE(ft->inUse());
  EXPECT_FALSE(ft->gameObject()->activeSelf());
  EXPECT_EQ(tpl->ActiveCount(), 0);
}

TEST_F(FloatingTextTest, PoolReusesFinishedInstancesAndResetsThem) {
  FloatingText* a = tpl->Spawn();
  FloatingText* b = tpl->Spawn();
  EXPECT_NE(a, b);
  a->SetLeftText("old");
  a->SetColor(Color(1, 0, 0, 1));
  a->rectTransform()->SetLocalScale({3, 3, 3});
  a->ReturnToPool();
  FloatingText* c = tpl->Spawn();
  EXPECT_EQ(c, a);
  EXPECT_EQ(c->leftText(), "");
  EXPECT_EQ(c->color(), tpl->defaultColor);
  EXPECT_EQ(c->rectTransform()->localScale(), engine::Vector3::One());
  EXPECT_FLOAT_EQ(c->age(), 0.0f);
  EXPECT_EQ(tpl->Instances().size(), 2u);
}

TEST_F(FloatingTextTest, InstanceDestroyedWithItsParentIsNotHandedOutAgain) {
  auto* parent = engine.ActiveScene().CreateGameObject<engine::RectTransform>("canvas");
  FloatingText* a = tpl->Spawn();
  a->transform()->SetParent(parent->transform(), false);
  a->ReturnToPool();
  engine::Destroy(parent);
  engine.RunFrames(1);
  FloatingText* b = tpl->Spawn();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->gameObject()->activeInHierarchy());
  EXPECT_EQ(tpl->Instances().size(), 1u);
}

// Texts spawned at one place a few frames apart: kept apart they stack, one row above the next,
// in every frame of their lives; otherwise they pile up (the texts of different parents never
// push each other).
TEST_F(FloatingTextTest, TextsKeptApartStackInsteadOfPilingUp) {
  tpl->size = {400, 50};
  tpl->lifetime = 1.5f;
  auto* parent = engine.ActiveScene().CreateGameObject<engine::RectTransform>("canvas");
  auto* elsewhere = engine.ActiveScene().CreateGameObject<engine::RectTransform>("other canvas");
  for (bool apart : {false, true}) {
    SCOPED_TRACE(apart ? "kept apart" : "not kept apart");
    tpl->keepApart = apart;
    std::vector<FloatingText*> texts;
    int overlapsSeen = 0;
    for (int frame = 0; frame < 80; ++frame) {
      if (frame % 5 == 0 && texts.size() < 4) {
        FloatingText* ft = tpl->Spawn();
        ft->transform()->SetParent(parent->transform(), false);
        ft->rectTransform()->SetAnchoredPosition({0, 0});
        texts.push_back(ft);
      }
      engine.RunFrames(1);
      for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
          if (!texts[i]->inUse() || !texts[j]->inUse()) continue;
          const float dy = texts[i]->rectTransform()->anchoredPosition().y - texts[j]->rectTransform()->anchoredPosition().y;
          if (std::abs(dy) < tpl->size.y) ++overlapsSeen;
        }
    }
    if (apart) {
      EXPECT_EQ(overlapsSeen, 0);
    } else {
      EXPECT_GT(overlapsSeen, 0);
    }
    for (FloatingText* ft : texts) ft->ReturnToPool();
  }

  // A text under another parent keeps its place beside a text kept apart.
  FloatingText* a = tpl->Spawn();
  a->transform()->SetParent(parent->transform(), false);
  a->rectTransform()->SetAnchoredPosition({0, 0});
  FloatingText* b = tpl->Spawn();
  b->transform()->SetParent(elsewhere->transform(), false);
  b->rectTransform()->SetAnchoredPosition({0, 0});
  engine.RunFrames(2);
  EXPECT_FLOAT_EQ(a->rectTransform()->anchoredPosition().y, b->rectTransform()->anchoredPosition().y);
}

// A stack limited to two rows: a third text at the place ends the oldest, so the stack never
// climbs higher than two rows; the two youngest stay, one row apart.
TEST_F(FloatingTextTest, AStackHoldsAtMostItsRowsAndEndsTheOldest) {
  tpl->size = {400, 50};
  tpl->lifetime = 3.0f;
  tpl->keepApart = true;
  tpl->maxStacked = 2;
  auto* parent = engine.ActiveScene().CreateGameObject<engine::RectTransform>("canvas");
  std::vector<FloatingText*> texts;
  for (int i = 0; i < 3; ++i) {
    FloatingText* ft = tpl->Spawn();
    ft->transform()->SetParent(parent->transform(), false);
    ft->rectTransform()->SetAnchoredPosition({0, 0});
    texts.push_back(ft);
    engine.RunFrames(5);
  }
  EXPECT_FALSE(texts[0]->inUse());
  ASSERT_TRUE(texts[1]->inUse());
  ASSERT_TRUE(texts[2]->inUse());
  EXPECT_GE(texts[1]->rectTransform()->anchoredPosition().y - texts[2]->rectTransform()->anchoredPosition().y,
            tpl->size.y);
  EXPECT_EQ(tpl->ActiveCount(), 2);
}

// The plate spans the text and its padding and fades with it; without a plate colour it is off.
TEST_F(FloatingTextTest, APlateSpansTheTextAndFadesWithIt) {
  FloatingText* plain = tpl->Spawn();
  plain->SetLeftText("提示");
  EXPECT_FALSE(plain->plate()->gameObject()->activeSelf());

  tpl->plateColor = Color(0, 0, 0, 0.8f);
  tpl->platePadding = 20.0f;
  tpl->outlineColor = Color(0, 0, 0, 1);
  tpl->outlineWidth = 3.0f;
  FloatingText* ft = tpl->Spawn();
  ft->SetLeftText("提示");  // two wide characters of 28: 56 units by the headless measure
  engine::Image* plate = ft->plate();
  ASSERT_TRUE(plate->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(plate->rectTransform()->rect().width, 56.0f + 2 * 20.0f);
  EXPECT_FLOAT_EQ(ft->leftLabel()->outlineWidth, 3.0f);
  EXPECT_NEAR(plate->color().a, 0.8f, 1e-4f);
  engine.RunFrames(46);  // 0.75 s old: halfway through the fade
  EXPECT_NEAR(plate->color().a, 0.4f, 0.05f);
  EXPECT_FALSE(plate->raycastTarget);
}

}  // namespace
