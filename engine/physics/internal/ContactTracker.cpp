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

bool ContactTracker::Tracked(const PhysicsBody* b) const { return b->awakeAt == _substep || b->object->isActive(); }

void ContactTracker::Track(btDispatcher& dispatcher, std::uint64_t substep) {
  _substep = substep;
  _seen.clear();
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    PhysicsBody* b0 = BodyOf(m->getBody0());
    PhysicsBody* b1 = BodyOf(m->getBody1());
    if (!b0 || !b1) continue;
    if (!_trackAll && !Tracked(b0) && !Tracked(b1)) continue;
    int best = 0;
    for (int j = 1; j < points; ++j)
      if (m->getContactPoint(j).getDistance() < m->getContactPoint(best).getDistance()) best = j;
    const btManifoldPoint& pt = m->getContactPoint(best);
    Collider* c0 = b0->ColliderFor(pt.m_index0);
    Collider* c1 = b1->ColliderFor(pt.m_index1);
    if (!c0 || !c1) continue;
    const int id0 = c0->GetInstanceID();
    const int id1 = c1->GetInstanceID();
    _seen.push_back(Seen{PairKey{std::min(id0, id1), std::max(id0, id1)}, pt.getDistance(), m, b0, b1, c0, c1});
  }
  std::sort(_seen.begin(), _seen.end(), [](const Seen& a, const Seen& b) {
    if (a.key != b.key) return a.key < b.key;
    return a.distance < b.distance;
  });
  _nowTouching.clear();
  const btScalar touch = PhysicsUnits::touchDistance * kScale;
  const btScalar separate = PhysicsUnits::separateDistance * kScale;
  // Merges the sorted old pairs with the sorted manifolds _seen: old pairs of untracked bodies
  // are kept, tracked ones are decided by their manifold (dropped when it has gone).
  size_t old = 0;
  auto keepUntrackedBefore = [&](const PairKey* end) {
    for (; old < _touching.size() && (!end || _touching[old].key < *end); ++old)
      if (!_trackAll && !Tracked(_touching[old].b0) && !Tracked(_touching[old].b1)) _nowTouching.push_back(_touching[old]);
  };
  for (size_t i = 0; i < _seen.size(); ++i) {
    if (i > 0 && _seen[i].key == _seen[i - 1].key) continue;  // the nearest manifold of the pair
    const Seen& s = _seen[i];
    keepUntrackedBefore(&s.key);
    const bool was = old < _touching.size() && _touching[old].key == s.key;
    if (was) ++old;
    if (s.distance > (was ? separate : touch)) continue;
    _nowTouching.push_back(Touch{s.key, s.b0, s.b1});
    if (was || _began.count(s.key)) continue;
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
  keepUntrackedBefore(nullptr);
  _touching.swap(_nowTouching);
  _trackAll = false;
}

void ContactTracker::Deliver() {
  if (_began.empty()) return;
  const std::map<PairKey, PendingContact> events = std::move(_began);
  _began.clear();
  for (const auto& [key, ev] : events) {
    for (int side = 0; side < 2; ++side) {
      Collider* c0 = ev.c0.Get();
      Collider* c1 = ev.c1.Get();
      if (!c0 || !c1) break;
      // Lower instance id first.
      const bool selfIs0 = (side == 0) == (c0->GetInstanceID() < c1->GetInstanceID());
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
      const Collision collision(other, other->attachedRigidbody(), selfIs0 ? ev.v1 - ev.v0 : ev.v0 - ev.v1,
                                std::move(contacts));
      for (Component* comp : targets)
        CatchAndLog(Origin("OnCollisionEnter", comp), [comp, &collision] { comp->OnCollisionEnter(collision); });
    }
  }
}

void ContactTracker::DropPairsOf(int colliderId) {
  std::erase_if(_touching, [colliderId](const Touch& t) { return t.key.low == colliderId || t.key.high == colliderId; });
}

}  // namespace engine
