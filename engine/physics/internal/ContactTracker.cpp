/*
 * Turns Bullet's contact manifolds into one-time touch events for components. Track judges each
 * collider pair by its nearest manifold, holds the touching pairs in _touching, queues new ones in
 * _began and drops those that came apart; Deliver later empties the queue through the callbacks. A
 * key in _touching is mirrored in the touching lists of the pair's non-static bodies, so Add and
 * Remove change both together.
 */
#include "engine/physics/internal/ContactTracker.h"

#include <algorithm>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// The error line's origin, "<callback> of <component>", built only when the callback threw.
auto Origin(const char* callback, const Component* c) {
  return [callback, c] { return std::string(callback) + " of " + c->Describe(); };
}

}  // namespace

// A static body gets no list entry, so finding its pairs takes a scan of the whole map. The entry
// starts marked with the current pass, which keeps it through the sweep of the same Track call.
void ContactTracker::Add(std::uint64_t key, PhysicsBody* b0, PhysicsBody* b1) {
  _touching[key] = Touch{b0, b1, _pass};
  for (PhysicsBody* b : {b0, b1})
    if (b->object && !b->object->isStaticObject()) b->touching.push_back(key);
}

// An unknown key is ignored: the sweep in Track can gather a key from both bodies' lists and pass
// it here twice.
void ContactTracker::Remove(std::uint64_t key) {
  const auto it = _touching.find(key);
  if (it == _touching.end()) return;
  for (PhysicsBody* b : {it->second.b0, it->second.b1}) Unlink(b->touching, key);
  _touching.erase(it);
}

// The manifold's nearest point, as a pair of colliders.
void ContactTracker::Collect(const btPersistentManifold* m) {
  const int points = m->getNumContacts();
  if (points == 0) return;
  PhysicsBody* b0 = BodyOf(m->getBody0());
  PhysicsBody* b1 = BodyOf(m->getBody1());
  if (!b0 || !b1) return;
  int best = 0;
  for (int j = 1; j < points; ++j)
    if (m->getContactPoint(j).getDistance() < m->getContactPoint(best).getDistance()) best = j;
  const btManifoldPoint& pt = m->getContactPoint(best);
  Collider* c0 = b0->ColliderFor(pt.m_index0);
  Collider* c1 = b1->ColliderFor(pt.m_index1);
  if (!c0 || !c1) return;
  const int id0 = c0->GetInstanceID();
  const int id1 = c1->GetInstanceID();
  // The key orders the ids, so a pair matches whichever way round Bullet holds it, while the
  // colliders stay in manifold order: ids 9 and 4 give the key (4, 9), with c0 still the collider
  // with id 9.
  _seen.push_back(Seen{PairKey{std::min(id0, id1), std::max(id0, id1)}, pt.getDistance(), m, b0, b1, c0, c1});
}

void ContactTracker::Track(btDispatcher& dispatcher, const std::vector<btRigidBody*>& bodies,
                           const std::vector<btPersistentManifold*>& manifolds) {
  ++_pass;
  _seen.clear();
  // Without the full look, the manifolds passed in must cover the touching pairs of the bodies
  // passed in, because the sweep ends a pair of theirs that no manifold marked. Pairs with no body
  // in the list keep their state.
  if (_trackAll) {
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) Collect(dispatcher.getManifoldByIndexInternal(i));
  } else {
    for (const btPersistentManifold* m : manifolds) Collect(m);
  }
  std::sort(_seen.begin(), _seen.end(), [](const Seen& a, const Seen& b) {
    if (a.key != b.key) return a.key < b.key;
    return a.distance < b.distance;
  });
  // A new pair begins at touchDistance or nearer; a tracked one lasts until it is farther apart
  // than separateDistance.
  const btScalar touch = PhysicsUnits::touchDistance * kScale;
  const btScalar separate = PhysicsUnits::separateDistance * kScale;
  for (size_t i = 0; i < _seen.size(); ++i) {
    if (i > 0 && _seen[i].key == _seen[i - 1].key) continue;  // the nearest manifold of the pair
    const Seen& s = _seen[i];
    const std::uint64_t key = s.key.Packed();
    const auto it = _touching.find(key);
    const bool was = it != _touching.end();
    // Apart: left unmarked, so the sweep below ends it.
    if (s.distance > (was ? separate : touch)) continue;
    if (was) {
      it->second.seenAt = _pass;
      continue;
    }
    Add(key, s.b0, s.b1);
    // The pair ended and began again before Deliver ran: the first event stays queued, as Remove
    // does not withdraw it.
    if (_began.count(s.key)) continue;
    PendingContact pc;
    pc.c0 = s.c0;
    pc.c1 = s.c1;
    pc.trigger = s.b0->kind == PhysicsBody::Kind::Trigger || s.b1->kind == PhysicsBody::Kind::Trigger;
    auto velocityOf = [](const PhysicsBody* b) {
      return b->IsMoving() ? FromBullet(b->approachVelocity) / kScale : Vector3::Zero();
    };
    pc.v0 = velocityOf(s.b0);
    pc.v1 = velocityOf(s.b1);
    for (int j = 0; j < s.manifold->getNumContacts(); ++j) {
      const btManifoldPoint& p = s.manifold->getContactPoint(j);
      if (p.getDistance() > separate) continue;
      if (pc.points.empty()) pc.normalOn1 = FromBullet(p.m_normalWorldOnB);
      pc.points.emplace_back(FromBullet((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5)) / kScale,
                             p.getDistance() / kScale);
    }
    _began.emplace(s.key, std::move(pc));
  }
  // The pairs decided now (all of them after a full look) that were not seen touching ended.
  _keys.clear();
  if (_trackAll) {
    for (const auto& [key, entry] : _touching)
      if (entry.seenAt != _pass) _keys.push_back(key);
  } else {
    for (const btRigidBody* body : bodies)
      for (std::uint64_t key : BodyOf(body)->touching)
        if (_touching.at(key).seenAt != _pass) _keys.push_back(key);
  }
  // Removal waits until the keys are gathered, since Remove edits the map and lists walked above.
  for (std::uint64_t key : _keys) Remove(key);
  _trackAll = false;
}

void ContactTracker::Deliver() {
  if (_began.empty()) return;
  // Moved out first, so contacts queued while callbacks run wait in _began for the next Deliver.
  const std::map<PairKey, PendingContact> events = std::move(_began);
  _began.clear();
  for (const auto& [key, ev] : events) {
    for (int side = 0; side < 2; ++side) {
      // Looked up again for each side, because a callback of the first side may have destroyed a
      // collider.
      Collider* c0 = ev.c0.Get();
      Collider* c1 = ev.c1.Get();
      if (!c0 || !c1) break;
      // Lower instance id first.
      const bool selfIs0 = (side == 0) == (c0->GetInstanceID() < c1->GetInstanceID());
      // With ids 9 for c0 and 4 for c1, side 0 compares true with false, so self is c1, the lower
      // id.
      Collider* self = selfIs0 ? c0 : c1;
      Collider* other = selfIs0 ? c1 : c0;
      Rigidbody* selfBody = self->attachedRigidbody();
      GameObject* receiver = selfBody ? selfBody->gameObject() : self->gameObject();
      if (receiver->IsMarkedForDestroy() || !receiver->activeInHierarchy()) continue;
      std::vector<Component*> targets;
      for (const auto& comp : receiver->components())
        if (!comp->IsMarkedForDestroy()) targets.push_back(comp.get());
      if (ev.trigger) {
        for (Component* comp : targets)
          CatchAndLog(Origin("OnTriggerEnter", comp), [comp, other] { comp->OnTriggerEnter(*other); });
        continue;
      }
      std::vector<ContactPoint> contacts;
      contacts.reserve(ev.points.size());
      const Vector3 normal = selfIs0 ? ev.normalOn1 : -ev.normalOn1;
      for (const auto& [point, separation] : ev.points)
        contacts.push_back(ContactPoint{point, normal, separation, self, other});
      // The velocity is the other's relative to self: v0 = 3 and v1 = 1 along an axis give -2 when
      // self is c0 and 2 when it is c1.
      const Collision collision(other, other->attachedRigidbody(), selfIs0 ? ev.v1 - ev.v0 : ev.v0 - ev.v1,
                                std::move(contacts));
      for (Component* comp : targets)
        CatchAndLog(Origin("OnCollisionEnter", comp), [comp, &collision] { comp->OnCollisionEnter(collision); });
    }
  }
}

void ContactTracker::DropPairsOf(int colliderId, PhysicsBody* owner) {
  _keys.clear();
  auto involves = [colliderId](std::uint64_t key) {
    // Each 32-bit half of the key holds one collider id.
    return static_cast<int>(std::uint32_t(key >> 32)) == colliderId || static_cast<int>(std::uint32_t(key)) == colliderId;
  };
  if (owner && owner->object && !owner->object->isStaticObject()) {
    for (std::uint64_t key : owner->touching)
      if (involves(key)) _keys.push_back(key);
  } else {
    for (const auto& entry : _touching)
      if (involves(entry.first)) _keys.push_back(entry.first);
  }
  for (std::uint64_t key : _keys) Remove(key);
}

void ContactTracker::DropPairsOf(PhysicsBody& body) {
  _keys.clear();
  if (body.object && !body.object->isStaticObject()) {
    // Copied, because Remove takes keys out of body.touching during the loop below.
    _keys = body.touching;
  } else {
    for (const auto& [key, entry] : _touching)
      if (entry.b0 == &body || entry.b1 == &body) _keys.push_back(key);
  }
  for (std::uint64_t key : _keys) Remove(key);
}

}  // namespace engine
