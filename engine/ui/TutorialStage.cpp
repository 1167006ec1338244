#include "engine/ui/TutorialStage.h"

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"

namespace engine {

std::vector<TutorialStage> TutorialStage::Parse(const std::string& text) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw JsonError(std::string("tutorial stages: ") + e.what());
  }
  if (!root.is_object() || !root.contains("stages") || !root["stages"].is_array())
    throw JsonError("tutorial stages: the file needs a \"stages\" list");
  std::vector<TutorialStage> stages;
  for (const auto& s : root["stages"]) {
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
      throw JsonError("tutorial stages: every stage needs a \"name\"");
    TutorialStage stage;
    stage.name = s["name"].get<std::string>();
    if (s.contains("steps") && s["steps"].is_array()) {
      for (const auto& j : s["steps"]) {
        if (!j.is_object()) throw JsonError("tutorial stages: a step of '" + stage.name + "' is not an object");
        Step step;
        if (j.contains("text") && j["text"].is_string()) step.text = j["text"].get<std::string>();
        if (j.contains("target") && j["target"].is_string()) step.target = j["target"].get<std::string>();
        const std::string advance = j.contains("advance") && j["advance"].is_string() ? j["advance"].get<std::string>() : "tap";
        if (advance == "tap") step.advance = Advance::Tap;
        else if (advance == "click") step.advance = Advance::Click;
        else if (advance == "wait") step.advance = Advance::Wait;
        else throw JsonError("tutorial stages: unknown advance '" + advance + "' in '" + stage.name + "'");
        if (j.contains("seconds") && j["seconds"].is_number()) step.seconds = j["seconds"].get<float>();
        stage.steps.push_back(std::move(step));
      }
    }
    stages.push_back(std::move(stage));
  }
  return stages;
}

}  // namespace engine
