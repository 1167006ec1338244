/*
 * Loads the knocker's tuning and animation content from JSON into one asset, then copies it onto
 * live components. FromJson resolves every clip and sound while reading, so a bad path fails the
 * load instead of surfacing during play. The two ApplyTo overloads split the result: one serves
 * the knocker's counting and clip sets, the other a character's own movement. Both are needed for
 * a working knocker.
 */
#include "Objects/Knocker/KnockerSetup.h"

#include "Objects/Knocker/Knocker.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/Resources.h"

using engine::ContentObject;
using engine::ContentValue;

namespace {

// Reports the failure against the JSON object that named the path, so the message leads back to
// the content to correct.
template <class T>
engine::Ref<T> LoadOrFail(const ContentObject& r, const std::string& path) {
  engine::Ref<T> asset = engine::Resources::Load<T>(path);
  if (!asset) r.Fail("names \"" + path + "\", which cannot be loaded");
  return asset;
}

engine::Ref<engine::AnimationClip> Clip(const ContentObject& r, std::string_view key) {
  return LoadOrFail<engine::AnimationClip>(r, r.String(key));
}

// Neither the list nor a set's clips may be empty: Knocker::Choose throws on an empty list, and
// the first idle set is also taken as the default. An empty audio list is accepted and gives a
// silent set.
std::vector<CustomAnimClip> ReadSets(const ContentObject& r, std::string_view key) {
  std::vector<CustomAnimClip> sets;
  for (const ContentValue& s : r.Array(key)) {
    const ContentObject sr = s.Object({"clips", "speed", "chance", "isLoop", "audio"});
    CustomAnimClip set;
    for (const ContentValue& c : sr.Array("clips")) set.clip->push_back(LoadOrFail<engine::AnimationClip>(sr, c.String()));
    if (set.clip->empty()) sr.Fail("holds no clip");
    set.speed = sr.Float("speed");
    // Compared with a random draw in Knocker::Choose. A chance of 0 never exceeds the draw, so
    // such a set is used only as the fallback, when it is first in its list and no other
    // qualifies.
    set.chance = sr.Float("chance");
    set.isLoop = sr.Bool("isLoop", false);
    for (const ContentValue& a : sr.Array("audio")) set.audio->push_back(LoadOrFail<engine::AudioClip>(sr, a.String()));
    sets.push_back(std::move(set));
  }
  if (sets.empty()) r.Member(key).Fail("holds no clip set");
  return sets;
}

}  // namespace

// Returns a setup only when everything has been read and loaded; the first problem ends the
// reading, so no half-filled setup gets out.
std::shared_ptr<KnockerSetup> KnockerSetup::FromJson(const ContentValue& json, const std::string& setupName) {
  const ContentObject r = json.Object({"numKnocksToReachMaxSpeed", "timeBeforeReduceKnockNum", "countNumberToReduce",
                        "progressToShowShadowAvatar", "processToCompleteShadowAvatar", "knockSpeedCurve",
                        "knockAnims", "lazyAnimClips", "character", "nameDialog"});
  auto setup = std::make_shared<KnockerSetup>(setupName);
  setup->numKnocksToReachMaxSpeed = r.Float("numKnocksToReachMaxSpeed");
  setup->timeBeforeReduceKnockNum = r.Float("timeBeforeReduceKnockNum");
  setup->countNumberToReduce = r.Float("countNumberToReduce");
  setup->progressToShowShadowAvatar = r.Float("progressToShowShadowAvatar");
  setup->processToCompleteShadowAvatar = r.Float("processToCompleteShadowAvatar");
  // Knocker evaluates this curve at the knock progress, normally 0 to 1: the third of five knocks
  // reads it at 0.6.
  setup->knockSpeedCurve = engine::AnimationClip::CurveFromJson(r.Member("knockSpeedCurve"));
  setup->knockAnims = ReadSets(r, "knockAnims");
  setup->lazyAnimClips = ReadSets(r, "lazyAnimClips");

  // These values are meant for CharacterAnimController and reach it only through the second
  // ApplyTo.
  const ContentObject c = r.Member("character").Object({"idleClips", "kneel", "kneelAudio", "kneelToKnock", "kneelToKnockSpeed", "knockSpeed",
                        "minKnockSpeed", "maxKnockSpeed", "knockAllowNormalizedTime"});
  for (const ContentValue& clip : c.Array("idleClips"))
    setup->idleClips.push_back(LoadOrFail<engine::AnimationClip>(c, clip.String()));
  if (setup->idleClips.empty()) c.Fail("holds no idle clip");
  const ContentObject k = c.Member("kneel").Object({"clip", "fadeDuration", "speed"});
  setup->kneel.clip = Clip(k, "clip");
  setup->kneel.fadeDuration = k.Float("fadeDuration");
  setup->kneel.speed = k.Float("speed");
  // An empty string means no kneeling sound and leaves the reference unset; any other value must
  // load.
  if (const std::string sound = c.String("kneelAudio"); !sound.empty())
    setup->kneelAudio = LoadOrFail<engine::AudioClip>(c, sound);
  setup->kneelToKnock = Clip(c, "kneelToKnock");
  setup->kneelToKnockSpeed = c.Float("kneelToKnockSpeed");
  setup->knockSpeed = c.Float("knockSpeed");
  setup->minKnockSpeed = c.Float("minKnockSpeed");
  setup->maxKnockSpeed = c.Float("maxKnockSpeed");
  setup->knockAllowNormalizedTime = c.Float("knockAllowNormalizedTime");

  const ContentObject d = r.Member("nameDialog").Object({"titleText", "hintText", "defaultInput", "okText", "needCost", "cost"});
  setup->nameDialog = UserTextInputPanelSetupData(d.String("titleText"), d.String("hintText"), d.String("defaultInput"),
                                                  d.String("okText"), d.Bool("needCost"), d.Int("cost"));
  return setup;
}

// Must run before the first knock or sleep, since a new knocker's clip-set lists are empty and
// drawing from them throws. Event channels, the UI and the shadow list are not touched and have to
// be connected separately. Each knocker gets its own copy of the dialog data, so changing one
// leaves the setup and other knockers as they were.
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

// Works on one character, so the main one and each shadow need their own call. The idle-mode and
// bow sets are absent here because Knocker::DecideAnimRndValueAndApply hands them out after each
// draw.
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

// The resource path serves as the setup's name, since the JSON has no member for one.
void KnockerSetup::RegisterLoader() {
  engine::Resources::RegisterLoader<KnockerSetup>({"json"}, [](const std::string& file, const std::string& path) {
    const engine::ContentReader reader = engine::ContentReader::FromFile(file);
    return FromJson(reader.Root(), path);
  });
}
