/*
 * Keeps the list of enabled players and advances each by the frame's delta time. The list holds
 * plain pointers it does not own, so a player has to leave it before it is destroyed.
 */
#include "engine/animation/AnimationModule.h"

#include <algorithm>

#include "engine/animation/AnimPlayer.h"
#include "engine/core/Time.h"

namespace engine {

void AnimationModule::Register(AnimPlayer* player) {
  // A repeated registration is ignored; a duplicate entry would advance the player twice per
  // frame.
  if (std::find(_players.begin(), _players.end(), player) == _players.end()) _players.push_back(player);
}

void AnimationModule::Unregister(AnimPlayer* player) { std::erase(_players, player); }

void AnimationModule::OnComponentRemoved(Component& c) {
  if (auto* p = dynamic_cast<AnimPlayer*>(&c)) Unregister(p);
}

void AnimationModule::Animate() {
  const float dt = Time::deltaTime();
  // Callbacks may enable or disable players: walk a copy and skip those that left.
  const std::vector<AnimPlayer*> players = _players;
  for (AnimPlayer* p : players) {
    // Compares the pointer without following it, since an earlier player's callback may have
    // removed this one. Players added during the walk wait for the next frame.
    if (std::find(_players.begin(), _players.end(), p) == _players.end()) continue;
    if (!p->isActiveAndEnabled()) continue;
    p->Advance(dt);
  }
}

}  // namespace engine
