#pragma once
// TutorialStage: one authored tutorial sequence, read from content/tutorial/stages.json.
//
// File format (UTF-8 JSON):
//   {
//     "stages": [
//       {
//         "name": "Intro_BasicOperation",            // looked up by PlayStage
//         "steps": [
//           { "text": "...", "advance": "tap" },     // any press on the overlay moves on
//           { "text": "...", "target": "KnockButton",
//             "advance": "click" },                  // only the target is usable; its click
//                                                    // moves on
//           { "text": "...", "advance": "wait",
//             "seconds": 2.5 }                       // moves on by itself (unscaled time)
//         ]
//       }
//     ]
//   }
// "target" names a scene object: a plain name finds the first active object of that name, a
// path "Root/Child/Button" starts at a root object and walks down by names. The target is
// highlighted (the dimming leaves a hole over it). A step whose advance is missing is "tap";
// unknown keys are ignored.
#include <string>
#include <vector>

namespace engine {

class ContentReader;

struct TutorialStage {
  enum class Advance { Tap, Click, Wait };
  struct Step {
    std::string text;
    std::string target;
    Advance advance = Advance::Tap;
    float seconds = 0.0f;
  };

  std::string name;
  std::vector<Step> steps;

  // Every stage in a stages file's text (file names it in errors). Throws JsonError when the text
  // is not such a file: {"stages":[{"name":..., "steps":[{"text", "target", "advance", "seconds"}]}]},
  // read strictly (ContentReader).
  static std::vector<TutorialStage> Parse(const std::string& json, const std::string& file = "tutorial stages");
  static std::vector<TutorialStage> Parse(const ContentReader& reader);
};

}  // namespace engine
