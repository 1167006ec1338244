// The UI root: its camera falls back to the main camera and follows a new one; the dialog is
// looked up on its object.
#include <gtest/gtest.h>

#include "GameUITestKit.h"
#include "UI/GetUserTextInputDialog.h"
#include "UI/UIControl.h"
#include "engine/render/Camera.h"

namespace {

class UIControlTest : public uitest::GameUITest {
 protected:
  engine::Camera* MakeCamera(const char* name, bool main) {
    engine::GameObject* go = scene().CreateGameObject(name);
    if (main) go->SetTag("MainCamera");
    return go->AddComponent<engine::Camera>();
  }
};

TEST_F(UIControlTest, UICameraFallsBackToTheMainCameraAndFollowsANewOne) {
  UIControl* root = scene().CreateGameObject("UIRoot")->AddComponent<UIControl>();
  EXPECT_EQ(root->UICamera(), nullptr);  // no camera at all yet
  engine::Camera* first = MakeCamera("Main Camera", true);
  EXPECT_EQ(root->UICamera(), first);
  engine::Destroy(first->gameObject());
  engine::Camera* second = MakeCamera("Main Camera 2", true);
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(root->UICamera(), second);

  engine::Camera* own = MakeCamera("UI Camera", false);
  root->SetUICamera(own);
  EXPECT_EQ(root->UICamera(), own);
  engine::Destroy(own->gameObject());
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(root->UICamera(), second);  // its own camera gone: the main one again
}

TEST_F(UIControlTest, GetUserTextInputLooksOnTheDialogObjectOnly) {
  UIControl* root = scene().CreateGameObject("UIRoot")->AddComponent<UIControl>();
  engine::GameObject* holder = scene().CreateGameObject("DialogHolder");
  engine::GameObject* child = scene().CreateGameObject("Dialog", holder->transform());
  child->AddComponent<GetUserTextInputDialog>();
  root->GetUserTextInputDialog = engine::Ref<engine::GameObject>(holder);
  EXPECT_EQ(root->GetUserTextInput(), nullptr);
  root->GetUserTextInputDialog = engine::Ref<engine::GameObject>(child);
  EXPECT_EQ(root->GetUserTextInput(), child->GetComponent<GetUserTextInputDialog>());
}

}  // namespace
