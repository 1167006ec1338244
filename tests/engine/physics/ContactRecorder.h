/*
 * Turns collision and trigger enter callbacks into ContactEvent records appended to a vector the
 * component does not own. Recorders given the same vector log in the order their callbacks arrive.
 * The pointer starts null, so a test must set journal before the first contact can happen.
 */
#pragma once
// A component that records the contact callbacks its object receives, in a shared journal.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace physics_test {

struct ContactEvent {
  std::string receiver;
  std::string other;
  bool trigger = false;
  engine::Vector3 relativeVelocity;
  engine::Vector3 normal;
  int contacts = 0;
};

class ContactRecorder : public engine::Component {
 public:
  std::vector<ContactEvent>* journal = nullptr;

  void OnCollisionEnter(const engine::Collision& c) override {
    ContactEvent e{gameObject()->name(), c.gameObject()->name(), false, c.relativeVelocity(), {}, c.contactCount()};
    // GetContact(0) needs at least one contact; without one the normal keeps its value-initialised
    // state.
    if (c.contactCount() > 0) e.normal = c.GetContact(0).normal;
    journal->push_back(e);
  }
  void OnTriggerEnter(engine::Collider& other) override {
    journal->push_back(ContactEvent{gameObject()->name(), other.gameObject()->name(), true, {}, {}, 0});
  }
};

}  // namespace physics_test
