/*
 * Redraws the rows from itemsList: AddItem and RemoveItem edit the list first and then rebuild
 * through DisplayItems, so no row is patched in place. A press on a row's remove button comes back
 * through RemoveItem, which discards that row with the others. PartOf resolves the named children
 * and throws at the first one missing, which ends the rebuild there.
 */
#include "UI/TextConfigger.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

namespace {

// The component T on the child named name of a row.
template <class T>
T& PartOf(engine::GameObject& row, const char* name) {
  engine::Transform* child = row.transform()->Find(name);
  T* part = child ? child->gameObject()->GetComponent<T>() : nullptr;
  if (!part) throw engine::MissingReferenceError("the row " + row.name() + " has no " + name);
  return *part;
}

}  // namespace

void TextConfigger::Start() { DisplayItems(); }

void TextConfigger::DisplayItems() {
  engine::Transform* content = scrollViewContent->transform();
  // Must come before the new rows are made under the same parent, or they would be destroyed too.
  for (engine::Transform* child : content->children()) engine::Destroy(child->gameObject());

  for (const std::string& item : itemsList) {
    engine::GameObject* row = itemPrefab->Instantiate(content);
    PartOf<engine::Label>(*row, kItemTextName).SetText(item);
    // The text is captured by value, since the listener outlives the loop variable and RemoveItem
    // changes the list.
    PartOf<engine::Button>(*row, kRemoveButtonName).onClick.AddListener(this, [this, item] { RemoveItem(item); });
  }

  engine::GameObject* inputRow = inputItemPrefab->Instantiate(content);
  PartOf<engine::Button>(*inputRow, kAddButtonName).onClick.AddListener(this, [] {});
  PartOf<engine::InputField>(*inputRow, kInputFieldName);  // required of the template, not read yet
}

void TextConfigger::AddItem(std::string item) {
  itemsList.push_back(std::move(item));
  DisplayItems();
}

void TextConfigger::RemoveItem(std::string item) {
  // Matches by text, not by row: with a, b, a, the button of the last row removes the first a and
  // leaves b, a.
  auto it = std::find(itemsList.begin(), itemsList.end(), item);
  if (it != itemsList.end()) itemsList.erase(it);
  DisplayItems();
}
