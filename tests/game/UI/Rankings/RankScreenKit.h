/*
 * Builds an inactive leaderboard screen in a given scene, with rows made by a prefab whose builder
 * function assembles the labels, background and medals in code. The caller loads data through the
 * returned ui pointer, and the row prefab supplies the objects for it. The returned RankScreen
 * owns the prefab and both background sprites, and the row builder reads the sprites through a
 * plain pointer to it. Keep it alive as long as rows may still be created. The scene objects are
 * held by plain pointers and belong to the scene.
 */
#pragma once
// A leaderboard screen for tests: UIControl with a RankUI whose rows have a place label, a
// nickname label, a score label, a background and `medals` medal pictures.
#include <memory>

#include "UI/Rankings/RankItemUI.h"
#include "UI/Rankings/RankUI.h"
#include "UI/UIControl.h"
#include "engine/core/ActivationBatch.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace rank_screen_test {

struct RankScreen {
  UI::Rankings::RankUI* ui = nullptr;
  engine::GameObject* loading = nullptr;
  std::shared_ptr<engine::Prefab> row;
  std::shared_ptr<engine::Sprite> userBg = std::make_shared<engine::Sprite>("UserBg");
  std::shared_ptr<engine::Sprite> otherBg = std::make_shared<engine::Sprite>("NonUserBg");
};

inline std::shared_ptr<RankScreen> BuildRankScreen(engine::Scene& scene, int medals) {
  auto s = std::make_shared<RankScreen>();
  // The builder captures a plain pointer on purpose: the screen owns the prefab and the prefab
  // holds the builder, so capturing the shared pointer would form a cycle that is never freed.
  RankScreen* raw = s.get();
  s->row = std::make_shared<engine::Prefab>("RankItem", [raw, medals](engine::GameObject& root) {
    auto* item = root.AddComponent<UI::Rankings::RankItemUI>();
    auto label = [&root](const char* name) {
      auto* go = root.scene()->CreateGameObject<engine::RectTransform>(name, root.transform());
      return go->AddComponent<engine::Label>();
    };
    item->rankText = label("Rank");
    item->nicknameText = label("Nickname");
    item->scoreText = label("Score");
    item->bgImg = root.AddComponent<engine::Image>();
    item->UserBg = engine::Ref<engine::Sprite>(raw->userBg.get());
    item->NonUserBg = engine::Ref<engine::Sprite>(raw->otherBg.get());
    // The medal for rank i sits at index i. With zero medals the list stays empty and no rank has
    // a picture.
    for (int i = 0; i < medals; ++i)
      item->ImageForRanks.emplace_back(root.scene()->CreateGameObject<engine::RectTransform>("Medal", root.transform()));
  });
  engine::ActivationBatch batch;
  auto* uiRoot = scene.CreateGameObject("UIRoot");
  auto* control = uiRoot->AddComponent<UIControl>();
  auto* screen = scene.CreateGameObject<engine::RectTransform>("RankUI");
  s->ui = screen->AddComponent<UI::Rankings::RankUI>();
  auto* list = scene.CreateGameObject<engine::RectTransform>("Rows", screen->transform());
  s->ui->parentTransform = engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(list->transform()));
  s->ui->rankItemUIPrefab = engine::Ref<engine::Prefab>(s->row.get());
  s->loading = scene.CreateGameObject<engine::RectTransform>("Loading", screen->transform());
  s->ui->LoadingScreen = s->loading;
  control->rankUI = s->ui;
  screen->SetActive(false);
  return s;
}

}  // namespace rank_screen_test
