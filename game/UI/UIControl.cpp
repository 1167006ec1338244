#include "UI/UIControl.h"

#include "UI/GetUserTextInputDialog.h"
#include "engine/render/Camera.h"

engine::Camera* UIControl::UICamera() const {
  if (_uiCamera) return _uiCamera.Get();
  return engine::Camera::main();
}

void UIControl::SetUICamera(engine::Camera* camera) { _uiCamera = engine::Ref<engine::Camera>(camera); }

::GetUserTextInputDialog* UIControl::GetUserTextInput() const {
  return GetUserTextInputDialog->GetComponent<::GetUserTextInputDialog>();
}
