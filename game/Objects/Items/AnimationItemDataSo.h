#pragma once
// AnimationItemDataSo: an animation the player can own; the clip is carried, not played.
#include "Common/Item/ScriptableObjects/ItemDataSO.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Ref.h"

namespace Objects::Items {

class AnimationItemDataSo : public Common::Item::ScriptableObjects::ItemDataSO {
 public:
  using ItemDataSO::ItemDataSO;

  engine::Ref<engine::AnimationClip> animationClip;
};

}  // namespace Objects::Items
