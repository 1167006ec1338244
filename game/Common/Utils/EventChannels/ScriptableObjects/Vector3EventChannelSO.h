/*
 * A channel for 3D vectors that adds only a concrete type to GenericEventChannelSO.
 */
#pragma once
#include "Common/Utils/EventChannels/ScriptableObjects/GenericEventChannelSO.h"
#include "engine/math/Vector3.h"

class Vector3EventChannelSO : public GenericEventChannelSO<engine::Vector3> {
 public:
  using GenericEventChannelSO::GenericEventChannelSO;
};
