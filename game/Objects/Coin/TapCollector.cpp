/*
 * Each frame the first touch passes through a chain of early exits (no touch, press on the UI, no
 * hit) before a ray may collect an object. Repeated hits on one object rely on OnCollect ignoring
 * calls after the first.
 */
#include "Objects/Coin/TapCollector.h"

#include "Objects/ICollectable.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIModule.h"

namespace Objects::Coin {

void TapCollector::Update() {
  if (engine::Input::touchCount() == 0) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  const auto* ui = engine::Engine::Instance().FindModule<engine::UIModule>();
  // Without a UI module no touch is held back.
  if (ui && ui->IsPressOnUI(touch.fingerId)) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) throw engine::MissingReferenceError("the tap collector needs a main camera");
  const engine::Ray ray = camera->ScreenPointToRay({touch.position.x, touch.position.y, 0.0f});
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray, hit, kMaxDistance, CollectableLayerMask)) return;
  if (auto* collectable = hit.transform()->gameObject()->GetComponent<ICollectable>()) collectable->OnCollect();
}

}  // namespace Objects::Coin
