// The main scene's table: the slab the character kneels on and the coins land on.
#include "scenes/main/MainSections.h"

#include "engine/physics/BoxCollider.h"

namespace scenes::main {
namespace {

// The table: a slab whose top surface is at y = 0.
constexpr Vector3 kTableSize{0.6f, 0.04f, 0.4f};
constexpr Color kTableColor{0.55f, 0.36f, 0.2f, 1.0f};

}  // namespace

void BuildTable(MainSceneParts& parts) {
  engine::GameObject* table = kit::Box(parts.scene, "Table", {0.0f, -kTableSize.y / 2, 0.0f}, kTableSize, kTableColor);
  table->AddComponent<engine::BoxCollider>();  // the unit cube, scaled with the table
  parts.table = table;
}

}  // namespace scenes::main
