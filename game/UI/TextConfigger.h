#pragma once
// TextConfigger: an editable list of texts shown as rows under scrollViewContent.
//
// DisplayItems (also before the first frame) rebuilds the rows: every child of
// scrollViewContent is destroyed (removed at the end of the frame), then one itemPrefab row per
// text of itemsList, in order, its "Item Text" label showing the text and its "Remove Button"
// calling RemoveItem with that text, then one inputItemPrefab row. The input row's "Add Button"
// has no action yet (its listener does nothing) and nothing reads its "Input Field".
// AddItem appends a text, RemoveItem removes the first equal one (nothing when absent); both
// rebuild the rows.
//
// A row template without its named children (or they without their label, button or input
// field) is an error (engine::MissingReferenceError).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

class TextConfigger : public engine::Component {
 public:
  // Names of the row templates' children.
  static constexpr const char* kItemTextName = "Item Text";
  static constexpr const char* kRemoveButtonName = "Remove Button";
  static constexpr const char* kInputFieldName = "Input Field";
  static constexpr const char* kAddButtonName = "Add Button";

  engine::Ref<engine::GameObject> scrollViewContent;
  engine::Ref<engine::Prefab> itemPrefab;
  engine::Ref<engine::Prefab> inputItemPrefab;
  std::vector<std::string> itemsList;

  void DisplayItems();
  void AddItem(std::string item);
  void RemoveItem(std::string item);

  void Start() override;
};
