// Contact begin and trigger enter: once per pair when it starts touching, with the relative
// velocity of the impact, to both objects, in sorted order after the fixed step.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "ContactRecorder.h"
#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

namespace physics_test {
namespace {

using engine::Vector3;

// The recorders all share one journal, so the order of its entries is the order of delivery across
// objects. Of filters it by receiver, and Sequence turns it into strings such as "Coin<-Table",
// the receiver first.
class ContactTest : public PhysicsFixture {
 protected:
  void Record(engine::Component* c) { c->gameObject()->AddComponent<ContactRecorder>()->journal = &journal; }
  std::vector<ContactEvent> Of(const std::string& receiver) const {
    std::vector<ContactEvent> out;
    for (const auto& e : journal)
      if (e.receiver == receiver) out.push_back(e);
    return out;
  }
  std::vector<std::string> Sequence() const {
    std::vector<std::string> out;
    for (const auto& e : journal) out.push_back(e.receiver + "<-" + e.other);
    return out;
  }
  engine::Rigidbody* Coin(const std::string& name, const Vector3& p) {
    engine::Rigidbody* c = MakeCoin(p);
    c->gameObject()->SetName(name);
    Record(c);
    return c;
  }

  std::vector<ContactEvent> journal;
};

// Impact speeds around a sound threshold of 1 m/s and well away from it.
class DropSpeedTest : public ContactTest, public ::testing::WithParamInterface<float> {};

TEST_P(DropSpeedTest, CoinHitsTheTableOnceWithItsFallSpeed) {
  const float speed = GetParam();
  const float g = 9.81f;
  // Falling from rest through v^2 / 2g reaches speed v: 3 m/s needs 0.459 m. Half the coin's
  // height is added because the position is its centre, which is still that far up at impact.
  const float height = speed * speed / (2 * g) + kCoinHeight / 2;  // centre height of the flat coin
  Record(MakeTable());
  Coin("Coin", {0, height, 0});
  // The fall takes v / g, 0.31 s at 3 m/s; the extra second on the table would show a contact that
  // is reported again while resting.
  StepSeconds(speed / g + 1.0f);

  const auto coin = Of("Coin");
  ASSERT_EQ(coin.size(), 1u) << "one contact begin, not one per step";
  EXPECT_EQ(coin[0].other, "Table");
  EXPECT_FALSE(coin[0].trigger);
  // The table's velocity minus the coin's as they met, to within less than a substep (4 ms) of
  // gravity.
  EXPECT_NEAR(coin[0].relativeVelocity.y, speed, 0.03f);
  EXPECT_NEAR(coin[0].relativeVelocity.x, 0, 1e-3f);
  EXPECT_NEAR(coin[0].relativeVelocity.z, 0, 1e-3f);
  EXPECT_NEAR(coin[0].normal.y, 1, 1e-3f) << "the normal points from the table to the coin";
  EXPECT_GE(coin[0].contacts, 1);
  const auto table = Of("Table");
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0].other, "Coin");
  // Both sides see the same impact from opposite ends, so the velocity is the exact negation.
  EXPECT_EQ(table[0].relativeVelocity, -coin[0].relativeVelocity);
  EXPECT_NEAR(table[0].normal.y, -1, 1e-3f);
}

// 0.95 and 1.05 straddle 1 m/s, and the 0.03 tolerance on the speed is small enough that neither
// can be reported on the wrong side.
INSTANTIATE_TEST_SUITE_P(ImpactSpeeds, DropSpeedTest, ::testing::Values(0.45f, 0.95f, 1.05f, 3.0f));

TEST_F(ContactTest, RestingContactBeginsOnceAndAgainAfterTheColliderIsReEnabled) {
  Record(MakeTable());
  // The coin starts flat on the table top, so its first contact begins without a fall.
  engine::Rigidbody* lower = Coin("Lower", {0, kCoinHeight / 2, 0});
  StepSeconds(2);
  EXPECT_EQ(Of("Lower").size(), 1u);

  auto* shape = lower->GetComponent<engine::Collider>();
  shape->SetEnabled(false);
  // One step runs with the collider off, so the pair is apart before it touches again.
  StepFixed(1);
  shape->SetEnabled(true);
  StepSeconds(0.5f);
  EXPECT_EQ(Of("Lower").size(), 2u) << "touching again after re-enabling is a new contact";

  // A second coin lands on the first: one new pair, and the first's table contact goes on.
  journal.clear();
  Coin("Upper", {0.003f, 0.03f, 0});
  StepSeconds(1.0f);
  EXPECT_EQ(Sequence(), (std::vector<std::string>{"Lower<-Upper", "Upper<-Lower"}));
}

TEST_F(ContactTest, PairsAreDeliveredByInstanceIdToBothSidesAndAThrowingReceiverDoesNotStopThem) {
  // The table is made first and so has the lowest id: its pairs sort as 1, 2, 3, and in each it is
  // told before the coin. Sorting by position along x would give 3, 2, 1.
  Record(MakeTable());
  // Created 1, 2, 3 (ids in that order) but laid out 3, 2, 1 along x; all land in the same step.
  Coin("1", {0.1f, 0.05f, 0});
  engine::Rigidbody* two = Coin("2", {0, 0.05f, 0});
  Coin("3", {-0.1f, 0.05f, 0});
  struct Thrower : engine::Component {
    void OnCollisionEnter(const engine::Collision&) override { throw std::runtime_error("boom"); }
  };
  // Sits on coin 2 beside its recorder; the entries for coin 3 show that delivery goes on past the
  // exception.
  two->gameObject()->AddComponent<Thrower>();
  engine::LogCapture log;
  StepSeconds(0.5f);
  EXPECT_EQ(Sequence(), (std::vector<std::string>{"Table<-1", "1<-Table", "Table<-2", "2<-Table", "Table<-3", "3<-Table"}));
  EXPECT_TRUE(log.ContainsFragment("OnCollisionEnter of"));
  EXPECT_TRUE(log.ContainsFragment("boom"));
}

TEST_F(ContactTest, TriggerEnterReachesBothObjectsAndLetsTheCoinPass) {
  Record(MakeTable());
  engine::BoxCollider* zone = MakeBox("Zone", {0, 0.1f, 0}, {0.2f, 0.05f, 0.2f});
  zone->SetIsTrigger(true);
  Record(zone);
  engine::Rigidbody* coin = Coin("Coin", {0, 0.3f, 0});
  StepSeconds(1.0f);
  EXPECT_EQ(Sequence(), (std::vector<std::string>{"Zone<-Coin", "Coin<-Zone", "Table<-Coin", "Coin<-Table"}))
      << "the zone (created first) before the coin; no collision with the trigger";
  // The flag belongs to the pair, so both receivers see it set for the zone and clear for the
  // table.
  for (const auto& e : journal) EXPECT_EQ(e.trigger, e.receiver == "Zone" || e.other == "Zone");
  EXPECT_LT(coin->transform()->position().y, 0.01f) << "the coin fell through the trigger onto the table";
}

TEST_F(ContactTest, IgnoredLayersNeitherTriggerNorCollide) {
  constexpr int kCoinLayer = 8, kZoneLayer = 9;
  engine::Physics::IgnoreLayerCollision(kCoinLayer, kZoneLayer);
  // Asked with the layers swapped, since the rule holds for a pair in either order.
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(kZoneLayer, kCoinLayer));
  EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(kCoinLayer, 0));
  engine::BoxCollider* zone = MakeBox("Zone", {0, 0.1f, 0}, {0.2f, 0.05f, 0.2f}, kZoneLayer);
  zone->SetIsTrigger(true);
  Record(zone);
  // A solid floor in the same layer as the trigger, so one fall covers both kinds of contact.
  engine::BoxCollider* floor = MakeBox("Floor", {0, -0.05f, 0}, {1, 0.1f, 1}, kZoneLayer);
  Record(floor);
  engine::Rigidbody* coin = MakeCoin({0, 0.3f, 0}, engine::Quaternion::Identity(), kCoinLayer);
  StepSeconds(0.5f);
  EXPECT_TRUE(journal.empty());
  EXPECT_LT(coin->transform()->position().y, -0.1f) << "the coin fell through the floor of an ignored layer";
  EXPECT_THROW(engine::Physics::IgnoreLayerCollision(32, 0), engine::ArgumentOutOfRangeError);
}

TEST_F(ContactTest, KinematicBodyEntersAStaticTrigger) {
  engine::BoxCollider* zone = MakeBox("Zone", {0, 0, 0}, {0.1f, 0.1f, 0.1f});
  zone->SetIsTrigger(true);
  Record(zone);
  engine::BoxCollider* box = MakeBox("Mover", {0.5f, 0, 0}, {0.05f, 0.05f, 0.05f});
  Record(box);
  auto* body = box->gameObject()->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  // Fifty steps of 0.02 carry the box from 0.5 to -0.5, straight through the zone, and the journal
  // must hold the entry alone, with nothing for the way out.
  for (int i = 0; i < 50; ++i) {
    body->MovePosition(body->position() - Vector3(0.02f, 0, 0));
    StepFixed(1);
  }
  EXPECT_EQ(Sequence(), (std::vector<std::string>{"Zone<-Mover", "Mover<-Zone"}));
  EXPECT_NEAR(box->transform()->position().x, -0.5f, 1e-5f) << "MovePosition moved the Transform";
}

}  // namespace
}  // namespace physics_test
