/*
 * A channel that hands its subscribers a reference to a game object.
 */
#pragma once
#include "Common/Utils/EventChannels/ScriptableObjects/GenericEventChannelSO.h"
#include "engine/core/GameObject.h"

class GameObjectEventChannelSO : public GenericEventChannelSO<engine::Ref<engine::GameObject>> {
 public:
  using GenericEventChannelSO::GenericEventChannelSO;
};
