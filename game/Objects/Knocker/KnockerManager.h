#pragma once
// KnockerManager: the scene singleton that registers the scene's knocker, hands it its saved
// record at start-up and collects the records for saving. The list is rebuilt at every enable
// from defaultKnockerToDisplay, so it holds at most that one knocker.
#include <memory>
#include <vector>

#include "Common/GenericSingletonClass.h"
#include "Objects/Knocker/Knocker.h"
#include "Objects/Knocker/KnockerData.h"
#include "engine/core/Ref.h"

class KnockerManager : public GenericSingletonClass<KnockerManager> {
 public:
  engine::Ref<Knocker> defaultKnockerToDisplay;

  // The live record of each registered knocker, in list order (the records themselves, so
  // changes made before a save are saved). A knocker already destroyed gives nothing.
  std::vector<std::shared_ptr<KnockerData>> GetData() const;
  // Gives knocker i record i (while both exist) and lets it show its name card, asking for a
  // name when the record is not initialised. An empty list changes nothing.
  void InitKnockers(const std::vector<std::shared_ptr<KnockerData>>& knockerData);
  // The registered knocker at position id; null when there is none.
  Knocker* GetKnocker(int id) const;

  void OnEnable() override;

 private:
  std::vector<engine::Ref<Knocker>> knockers;
};
