#include "engine/animation/AnimationModule.h"

#include "engine/animation/AnimPlayer.h"
#include "engine/core/Time.h"

namespace engine {

bool AnimationModule::IsRegistered(const AnimPlayer* player) const {
  return player->_moduleSlot < _players.size() && _players[player->_moduleSlot] == player;
}

void AnimationModule::Register(AnimPlayer* player) {
  if (IsRegistered(player)) return;
  player->_moduleSlot = _players.size();
  _players.push_back(player);
}

void AnimationModule::Unregister(AnimPlayer* player) {
  if (!IsRegistered(player)) return;
  _players[player->_moduleSlot] = nullptr;
  ++_holes;
}

void AnimationModule::OnComponentRemoved(Component& c) {
  if (auto* p = dynamic_cast<AnimPlayer*>(&c)) Unregister(p);
}

void AnimationModule::CloseHoles() {
  if (_holes == 0) return;
  std::erase(_players, nullptr);
  for (std::size_t i = 0; i < _players.size(); ++i) _players[i]->_moduleSlot = i;
  _holes = 0;
}

void AnimationModule::Animate() {
  CloseHoles();
  const float dt = Time::deltaTime();
  // Callbacks may enable or disable players: those enabled now are appended past n, those
  // disabled leave a null; nothing moves until the next pass.
  const std::size_t n = _players.size();
  for (std::size_t i = 0; i < n; ++i) {
    AnimPlayer* p = _players[i];
    if (p && p->isActiveAndEnabled()) p->Advance(dt);
  }
}

}  // namespace engine
