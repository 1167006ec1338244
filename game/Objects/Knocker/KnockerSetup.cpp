#include "Objects/Knocker/KnockerSetup.h"

#include <nlohmann/json.hpp>

#include "Common/Utils/ObjectReader.h"
#include "Objects/Knocker/Knocker.h"
#include "engine/storage/File.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Resources.h"

using Common::Utils::ObjectReader;

namespace {

template <class T>
engine::Ref<T> LoadOrFail(const ObjectReader& r, const std::string& path) {
  engine::Ref<T> asset = engine::Resources::Load<T>(path);
  if (!asset) r.Fail("names \"" + path + "\", which cannot be loaded");
  return asset;
}

engine::Ref<engine::AnimationClip> Clip(const ObjectReader& r, std::string_view key) {
  return LoadOrFail<engine::AnimationClip>(r, r.String(key));
}

std::vector<CustomAnimClip> ReadSets(const ObjectReader& r, std::string_view key) {
  std::vector<CustomAnimClip> sets;
  for (const nlohmann::json& s : r.Array(key)) {
    const ObjectReader sr(s, r.where() + " " + std::string(key), {"clips", "speed", "chance", "isLoop", "audio"});
    CustomAnimClip set;
    for (const nlohmann::json& c : sr.Array("clips")) {
      if (!c.is_string()) sr.Fail("has a clip that is not a resource path");
      set.clip->push_back(LoadOrFail<engine::AnimationClip>(sr, c.get<std::string>()));
    }
    if (set.clip->empty()) sr.Fail("holds no clip");
    set.speed = sr.Float("speed");
    set.chance = sr.Float("chance");
    set.isLoop = sr.Has("isLoop") && sr.Bool("isLoop");
    for (const nlohmann::json& a : sr.Array("audio")) {
      if (!a.is_string()) sr.Fail("has a sound that is not a resource path");
      set.audio->push_back(LoadOrFail<engine::AudioClip>(sr, a.get<std::string>()));
    }
    sets.push_back(std::move(set));
  }
  if (sets.empty()) r.Fail("member \"" + std::string(key) + "\" holds no clip set");
  return sets;
}

}  // namespace

std::shared_ptr<KnockerSetup> KnockerSetup::FromJson(const nlohmann::json& json, const std::string& setupName) {
  const ObjectReader r(json, "knocker set-up " + setupName,
                       {"numKnocksToReachMaxSpeed", "timeBeforeReduceKnockNum", "countNumberToReduce",
                        "progressToShowShadowAvatar", "processToCompleteShadowAvatar", "knockSpeedCurve",
                        "knockAnims", "lazyAnimClips", "character", "nameDialog"});
  auto setup = std::make_shared<KnockerSetup>(setupName);
  setup->numKnocksToReachMaxSpeed = r.Float("numKnocksToReachMaxSpeed");
  setup->timeBeforeReduceKnockNum = r.Float("timeBeforeReduceKnockNum");
  setup->countNumberToReduce = r.Float("countNumberToReduce");
  setup->progressToShowShadowAvatar = r.Float("progressToShowShadowAvatar");
  setup->processToCompleteShadowAvatar = r.Float("processToCompleteShadowAvatar");
  setup->knockSpeedCurve = engine::AnimationClip::CurveFromJson(r.Value("knockSpeedCurve"), r.where() + " knockSpeedCurve");
  setup->knockAnims = ReadSets(r, "knockAnims");
  setup->lazyAnimClips = ReadSets(r, "lazyAnimClips");

  const ObjectReader c(r.Value("character"), r.where() + " character",
                       {"idleClips", "kneel", "kneelAudio", "kneelToKnock", "kneelToKnockSpeed", "knockSpeed",
                        "minKnockSpeed", "maxKnockSpeed", "knockAllowNormalizedTime"});
  for (const nlohmann::json& clip : c.Array("idleClips")) {
    if (!clip.is_string()) c.Fail("has an idle clip that is not a resource path");
    setup->idleClips.push_back(LoadOrFail<engine::AnimationClip>(c, clip.get<std::string>()));
  }
  if (setup->idleClips.empty()) c.Fail("holds no idle clip");
  const ObjectReader k(c.Value("kneel"), c.where() + " kneel", {"clip", "fadeDuration", "speed"});
  setup->kneel.clip = Clip(k, "clip");
  setup->kneel.fadeDuration = k.Float("fadeDuration");
  setup->kneel.speed = k.Float("speed");
  if (const std::string sound = c.String("kneelAudio"); !sound.empty())
    setup->kneelAudio = LoadOrFail<engine::AudioClip>(c, sound);
  setup->kneelToKnock = Clip(c, "kneelToKnock");
  setup->kneelToKnockSpeed = c.Float("kneelToKnockSpeed");
  setup->knockSpeed = c.Float("knockSpeed");
  setup->minKnockSpeed = c.Float("minKnockSpeed");
  setup->maxKnockSpeed = c.Float("maxKnockSpeed");
  setup->knockAllowNormalizedTime = c.Float("knockAllowNormalizedTime");

  const ObjectReader d(r.Value("nameDialog"), r.where() + " nameDialog",
                       {"titleText", "hintText", "defaultInput", "okText", "needCost", "cost"});
  setup->nameDialog = UserTextInputPanelSetupData(d.String("titleText"), d.String("hintText"), d.String("defaultInput"),
                                                  d.String("okText"), d.Bool("needCost"), d.Int("cost"));
  return setup;
}

void KnockerSetup::ApplyTo(Knocker& knocker) const {
  knocker.numKnocksToReachMaxSpeed = numKnocksToReachMaxSpeed;
  knocker.timeBeforeReduceKnockNum = timeBeforeReduceKnockNum;
  knocker.countNumberToReduce = countNumberToReduce;
  knocker.progressToShowShadowAvatar = progressToShowShadowAvatar;
  knocker.processToCompleteShadowAvatar = processToCompleteShadowAvatar;
  knocker.knockSpeedChangCurve = knockSpeedCurve;
  knocker.knockAnims = knockAnims;
  knocker.LazyAnimClips = lazyAnimClips;
  knocker.getKnockerNameDialogData = std::make_shared<UserTextInputPanelSetupData>(nameDialog);
}

void KnockerSetup::ApplyTo(CharacterAnimController& character) const {
  character.IdleAnimClips = idleClips;
  character.KneelTransition = kneel;
  character.KneelAudio = kneelAudio;
  character.KneelToKnockAnim = kneelToKnock;
  character.KneelToKnockAnimSpeed = kneelToKnockSpeed;
  character.KnockSpeed = knockSpeed;
  character.minKnockSpeed = minKnockSpeed;
  character.maxKnockSpeed = maxKnockSpeed;
  character.KnockAllowNormalizedTime = knockAllowNormalizedTime;
}

void KnockerSetup::RegisterLoader() {
  engine::Resources::RegisterLoader<KnockerSetup>({"json"}, [](const std::string& file, const std::string& path) {
    return FromJson(engine::JsonRecord::Parse(engine::File::ReadAllText(file)), path);
  });
}
