/*
 * Lays out a fixed 3D and UI scene whose positions and colours the window tests rely on when they
 * sample pixels and push clicks. Build fills the one shared record that Built returns, using Box
 * for the 3D shapes, Element for UI rectangles and Text for labels. Tests look up the camera,
 * panels and saver in that record, so Build has to run first, and its raw pointers are good only
 * while that scene lives. A click travels from the button's onClick to ClickSaver, which writes
 * the count and the typed name to disk when it is disabled.
 */
#pragma once
// A small scene for the window's tests: a table and a character under a camera, a half-alpha
// shadow copy, and a canvas with a coin counter, a Chinese label, a button that counts its
// clicks and a name field. Saves its click count and the name on the way out.
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace windowtest {

inline const engine::Color kTable{0.55f, 0.35f, 0.15f, 1.0f};
inline const engine::Color kCharacter{0.9f, 0.1f, 0.1f, 1.0f};
// Unlit, this blue over the background's 0.3 gives 0.9 * 0.5 + 0.3 * 0.5 = 0.6, within the 0.25 to
// 0.75 the window test accepts as blended.
inline const engine::Color kShadow{0.1f, 0.1f, 0.9f, 0.5f};
inline const engine::Color kPanel{0.1f, 0.1f, 0.1f, 1.0f};

class ClickSaver : public engine::Component {
 public:
  int clicks = 0;
  engine::Ref<engine::InputField> name;
  void OnClick() { ++clicks; }
  void OnDisable() override {
    // The stream is a temporary, so the file is closed by the end of this statement. Without a
    // name field the file holds the count and a space.
    std::ofstream(engine::Application::PersistentDataPath() + "/save.txt")
        << clicks << " " << (name ? name->text() : std::string());
  }
};

struct Scene {
  engine::Camera* camera = nullptr;
  engine::Transform* table = nullptr;
  engine::Transform* character = nullptr;
  engine::Transform* shadow = nullptr;
  engine::RectTransform* counter = nullptr;
  engine::RectTransform* chinese = nullptr;
  engine::RectTransform* button = nullptr;
  engine::RectTransform* field = nullptr;
  ClickSaver* saver = nullptr;
  std::shared_ptr<engine::Material> materials[3];
};

inline Scene& Built() {
  // One record for the whole test program, since the function is inline; it outlives each test's
  // engine.
  static Scene s;
  return s;
}

inline engine::Transform* Box(engine::Scene& scene, const char* name, engine::PrimitiveType shape, engine::Vector3 pos,
                              engine::Vector3 scale, std::shared_ptr<engine::Material> material) {
  engine::GameObject* go = scene.CreateGameObject(name);
  go->transform()->SetPosition(pos);
  go->transform()->SetLocalScale(scale);
  go->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::Primitive(shape);
  go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
  return go->transform();
}

inline engine::RectTransform* Element(engine::Scene& scene, engine::Transform* parent, const char* name, engine::Vector2 pos,
                                      engine::Vector2 size) {
  auto* go = scene.CreateGameObject<engine::RectTransform>(name, parent);
  auto* rt = static_cast<engine::RectTransform*>(go->transform());
  // With anchors and pivot at the bottom left, pos is the lower-left corner in the parent: {70,
  // 200} with size {400, 70} covers x 70 to 470 and y 200 to 270.
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

inline engine::Label* Text(engine::Scene& scene, engine::Transform* parent, const char* text, int size) {
  auto* rt = Element(scene, parent, "Text", {0, 0}, {0, 0});
  // Anchors at opposite corners of the parent, with the zero size and offset given above, make the
  // label fill its parent.
  rt->SetAnchors({0, 0}, {1, 1});
  auto* label = rt->gameObject()->AddComponent<engine::Label>();
  label->SetText(text);
  label->fontSize = size;
  label->SetColor(engine::Color::White());
  return label;
}

inline void Build(engine::Scene& scene) {
  Scene& s = Built();
  // Drops the pointers and materials of a scene built by an earlier test before new ones are
  // stored.
  s = Scene{};
  for (int i = 0; i < 3; ++i) s.materials[i] = std::make_shared<engine::Material>();
  s.materials[0]->SetColor(kTable);
  s.materials[1]->SetColor(kCharacter);
  s.materials[2]->SetColor(kShadow);

  engine::GameObject* cam = scene.CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 3, -8});
  cam->transform()->SetEulerAngles({15, 0, 0});
  s.camera = cam->AddComponent<engine::Camera>();
  s.camera->clearFlags = engine::CameraClearFlags::SolidColor;
  s.camera->backgroundColor = {0.2f, 0.6f, 0.3f, 1.0f};
  s.table = Box(scene, "Table", engine::PrimitiveType::Cube, {0, 0, 0}, {5, 0.4f, 3}, s.materials[0]);
  s.character = Box(scene, "Character", engine::PrimitiveType::Capsule, {0, 1.4f, 0.5f}, {1, 1, 1}, s.materials[1]);
  // The shadow copy stands in front of the character's left half.
  s.shadow = Box(scene, "Shadow", engine::PrimitiveType::Cube, {-0.5f, 1.4f, -1.0f}, {0.6f, 0.6f, 0.1f}, s.materials[2]);

  auto* canvasGo = scene.CreateGameObject<engine::RectTransform>("Canvas");
  canvasGo->AddComponent<engine::Canvas>();
  engine::Transform* root = canvasGo->transform();
  s.counter = Element(scene, root, "Coins", {20, 880}, {200, 60});
  s.counter->gameObject()->AddComponent<engine::Image>()->SetColor(kPanel);
  Text(scene, s.counter, "12345", 40);
  s.chinese = Element(scene, root, "Title", {260, 880}, {260, 60});
  s.chinese->gameObject()->AddComponent<engine::Image>()->SetColor(kPanel);
  Text(scene, s.chinese, "敲头游戏", 40);

  // Covers x 170 to 370 and y 40 to 140, so the window test's click at (270, 90) lands in its
  // centre.
  s.button = Element(scene, root, "Knock", {170, 40}, {200, 100});
  s.button->gameObject()->AddComponent<engine::Image>()->SetColor({0.9f, 0.7f, 0.1f, 1.0f});
  auto* button = s.button->gameObject()->AddComponent<engine::Button>();
  // Created before the two lines that need it: the button's listener and the saver's link to the
  // name field.
  s.saver = canvasGo->AddComponent<ClickSaver>();
  button->onClick.AddListener<&ClickSaver::OnClick>(s.saver);

  s.field = Element(scene, root, "Name", {70, 200}, {400, 70});
  s.field->gameObject()->AddComponent<engine::Image>()->SetColor(kPanel);
  auto* input = s.field->gameObject()->AddComponent<engine::InputField>();
  input->textComponent = engine::Ref<engine::Label>(Text(scene, s.field, "", 36));
  s.saver->name = engine::Ref<engine::InputField>(input);
}

}  // namespace windowtest
