#pragma once
// Helpers for tests of the game's UI parts: labels and buttons on the test canvas, channel
// assets that record their raises.
#include <memory>
#include <string>
#include <vector>

#include "Common/Utils/EventChannels/ScriptableObjects/StringEventChannelSO.h"
#include "Common/Utils/EventChannels/ScriptableObjects/VoidEventChannelSO.h"
#include "engine/ui/Label.h"
#include "engine/ui/UITestScene.h"

namespace uitest {

class GameUITest : public UITestScene {
 protected:
  engine::Label* LabelAt(const char* name, engine::Transform* parent) {
    return Element(name, {0, 0}, {300, 50}, parent)->gameObject()->AddComponent<engine::Label>();
  }

  struct VoidRecorder {
    std::shared_ptr<VoidEventChannelSO> channel = std::make_shared<VoidEventChannelSO>("Channel");
    int raises = 0;
    VoidRecorder() {
      channel->OnEventRaised.AddKeyed(this, [this] { ++raises; });
    }
  };
  struct StringRecorder {
    std::shared_ptr<StringEventChannelSO> channel = std::make_shared<StringEventChannelSO>("Channel");
    std::vector<std::string> raised;
    StringRecorder() {
      channel->OnEventRaised.AddKeyed(this, [this](std::string s) { raised.push_back(s); });
    }
  };
};

}  // namespace uitest
