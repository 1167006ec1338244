/*
 * Reads a stages file into TutorialStage values, in file order. The text overload only wraps its
 * text in a ContentReader; the reader overload walks the stages and, inside each, the steps. The
 * list is built locally, so an error thrown part way leaves the caller with no half-read stages.
 */
#include "engine/ui/TutorialStage.h"

#include "engine/storage/ContentReader.h"

namespace engine {

std::vector<TutorialStage> TutorialStage::Parse(const std::string& text, const std::string& file) {
  return Parse(ContentReader(file, text));
}

std::vector<TutorialStage> TutorialStage::Parse(const ContentReader& reader) {
  std::vector<TutorialStage> stages;
  for (const ContentValue& s : reader.Root({"stages"}).Array("stages")) {
    const ContentObject object = s.Object({"name", "steps"});
    TutorialStage stage;
    stage.name = object.String("name");
    for (const ContentValue& j : object.Array("steps", true)) {
      const ContentObject entry = j.Object({"text", "target", "advance", "seconds"});
      Step step;
      // Each field's initial value is passed as the fallback, so an absent key leaves empty text,
      // no target or 0 seconds.
      step.text = entry.String("text", step.text);
      step.target = entry.String("target", step.target);
      const std::string advance = entry.String("advance", "tap");
      if (advance == "tap") {
        step.advance = Advance::Tap;
      } else if (advance == "click") {
        step.advance = Advance::Click;
      } else if (advance == "wait") {
        step.advance = Advance::Wait;
      } else {
        entry.Member("advance").Fail("unknown advance \"" + advance + "\" (tap, click or wait)");
      }
      step.seconds = entry.Float("seconds", step.seconds);
      stage.steps.push_back(std::move(step));
    }
    stages.push_back(std::move(stage));
  }
  return stages;
}

}  // namespace engine
