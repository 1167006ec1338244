#pragma once
// KnockerSetup: the authored set-up of the knocker and of the characters' bowing, read from
// content ("Knocker/KnockerSetup.json"): the knocker's numbers, its knock-speed curve, its bow
// and idle-mode clip sets, the characters' idle clips, kneel and kneel-to-knock move and speeds,
// and the name dialog's set-up.
//
//   { "numKnocksToReachMaxSpeed": 5, "timeBeforeReduceKnockNum": 0.3, "countNumberToReduce": 1,
//     "progressToShowShadowAvatar": 0.5, "processToCompleteShadowAvatar": 0.9,
//     "knockSpeedCurve": KEYS,                      (as in .anim files: [[t, v], [t, v, in, out]])
//     "knockAnims":    [ SET, ... ],                 (at least one)
//     "lazyAnimClips": [ SET, ... ],                 (at least one; the first is the default loop)
//     "character": { "idleClips": [CLIP, ...], "kneel": { "clip": CLIP, "fadeDuration": s, "speed": f },
//                    "kneelAudio": SOUND or "", "kneelToKnock": CLIP, "kneelToKnockSpeed": f,
//                    "knockSpeed": f, "minKnockSpeed": f, "maxKnockSpeed": f,
//                    "knockAllowNormalizedTime": f },
//     "nameDialog": { "titleText", "hintText", "defaultInput", "okText", "needCost", "cost" } }
//   SET:   { "clips": [CLIP, ...], "speed": f, "chance": f, "isLoop": b (optional), "audio": [SOUND, ...] }
//   CLIP and SOUND are resource paths of .anim and .wav content ("Knocker/Animations/Bow0").
//
// A clip or sound that cannot be loaded is an error (engine::JsonError), as are unknown members.
#include <memory>
#include <string>
#include <vector>

#include "Common/Animation/CharacterAnimController.h"
#include "Common/Animation/CustomAnimClip.h"
#include "Common/Utils/UserTextInputPanelSetupData.h"
#include "engine/animation/ClipTransition.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"

class Knocker;
namespace engine {
class ContentValue;
}

class KnockerSetup : public engine::Asset {
 public:
  using engine::Asset::Asset;

  float numKnocksToReachMaxSpeed = 5;
  float timeBeforeReduceKnockNum = 0.3f;
  float countNumberToReduce = 1;
  float progressToShowShadowAvatar = 0.5f;
  float processToCompleteShadowAvatar = 0.9f;
  engine::AnimationCurve knockSpeedCurve;
  std::vector<CustomAnimClip> knockAnims;
  std::vector<CustomAnimClip> lazyAnimClips;

  std::vector<engine::Ref<engine::AnimationClip>> idleClips;
  engine::ClipTransition kneel;
  engine::Ref<engine::AudioClip> kneelAudio;
  engine::Ref<engine::AnimationClip> kneelToKnock;
  float kneelToKnockSpeed = 1;
  float knockSpeed = 2;
  float minKnockSpeed = 0.1f;
  float maxKnockSpeed = 4;
  float knockAllowNormalizedTime = 0.5f;

  UserTextInputPanelSetupData nameDialog;

  // The knocker's authored fields (numbers, curve, clip sets, a copy of the dialog set-up).
  void ApplyTo(Knocker& knocker) const;
  // A character controller's authored fields (idle clips, kneel, move, speeds).
  void ApplyTo(CharacterAnimController& character) const;

  static std::shared_ptr<KnockerSetup> FromJson(const engine::ContentValue& json, const std::string& name);
  // Lets Resources load set-ups from "<resource path>.json" files.
  static void RegisterLoader();
};
