// Listener components: subscription while enabled, immediate and delayed forwarding, and the
// pending responses of a delayed listener whose object goes away.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Utils/EventChannels/Scripts/BoolEventChannelListener.h"
#include "Common/Utils/EventChannels/Scripts/FloatEventChannelListener.h"
#include "Common/Utils/EventChannels/Scripts/IntEventChannelListener.h"
#include "Common/Utils/EventChannels/Scripts/StringEventChannelListener.h"
#include "Common/Utils/EventChannels/Scripts/Vector2EventChannelListener.h"
#include "Common/Utils/EventChannels/Scripts/VoidEventChannelListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {

using engine::Engine;
using Log = std::vector<std::string>;
constexpr float kDt = 1 / 60.f;

// Stamps an entry with the frame it was logged in, so one comparison of the log checks both order
// and timing, as in "void@3".
std::string At(const std::string& what) { return what + "@" + std::to_string(engine::Time::frameCount()); }

// Runs a function in Update of a chosen frame, so raises happen inside a frame as in play.
class Driver : public engine::Component {
 public:
  int frame = 0;
  std::function<void()> action;
  // The frame is matched by equality, so the action runs in that one frame, and a frame already
  // past is missed for good. Drivers are left in the scene after use while their actions capture
  // test locals by reference; the equality keeps them from running again later.
  void Update() override {
    if (engine::Time::frameCount() == frame && action) action();
  }
};

class ListenerTest : public ::testing::Test {
 protected:
  // Builds a listener with its channel already in place. A negative delay means that the
  // listener's own default is kept.
  template <class L, class C>
  L* MakeListener(const std::shared_ptr<C>& channel, float delay = -1) {
    // Holds back activation until the function returns. A listener subscribes when it is enabled,
    // so without the batch it would be enabled before SetEventChannel and would miss the channel.
    engine::ActivationBatch batch;
    auto* l = engine.ActiveScene().CreateGameObject("listener")->AddComponent<L>();
    l->SetEventChannel(channel);
    // Immediate kinds have no SetDelay, and for them this branch is not compiled. That lets the
    // typed tests pass a delay of 0 for all kinds alike.
    if constexpr (requires { l->SetDelay(0.f); })
      if (delay >= 0) l->SetDelay(delay);
    return l;
  }
  // The frame and action are set after the component is added, so call this before the chosen
  // frame is stepped.
  void RaiseOnFrame(int frame, std::function<void()> action) {
    auto* d = engine.ActiveScene().CreateGameObject("driver")->AddComponent<Driver>();
    d->frame = frame;
    d->action = std::move(action);
  }

  Engine engine;
  Log log;
};

// Disabling the component and deactivating its object both end the subscription: 1 and 3 are lost
// and not kept for later, while 2 and 4 arrive.
TEST_F(ListenerTest, ImmediateListenerReceivesOnlyWhileEnabled) {
  auto channel = std::make_shared<IntEventChannelSO>("count");
  auto* l = MakeListener<IntEventChannelListener>(channel);
  l->Response().AddPersistentListener([&](int v) { log.push_back(std::to_string(v)); });
  l->SetEnabled(false);
  channel->RaiseEvent(1);
  l->SetEnabled(true);
  channel->RaiseEvent(2);
  l->gameObject()->SetActive(false);
  channel->RaiseEvent(3);
  l->gameObject()->SetActive(true);
  channel->RaiseEvent(4);
  EXPECT_EQ(log, (Log{"2", "4"}));
  // Two rounds of leaving and coming back still leave one subscription; a missed unsubscribe would
  // raise this count.
  EXPECT_EQ(channel->OnEventRaised.Count(), 1);
}

TEST_F(ListenerTest, ListenerWithoutChannelOrResponseDoesNothing) {
  auto channel = std::make_shared<VoidEventChannelSO>("v");
  auto* noChannel = MakeListener<VoidEventChannelListener>(std::shared_ptr<VoidEventChannelSO>());
  // Switching off and on runs both the unsubscribe and the subscribe path with a null channel.
  noChannel->SetEnabled(false);
  noChannel->SetEnabled(true);
  auto* noResponse = MakeListener<VoidEventChannelListener>(channel);
  channel->RaiseEvent();
  engine.RunFrames(3);
  // A listener with an empty response subscribes all the same; the raise reaches it and has
  // nothing to call.
  EXPECT_EQ(channel->OnEventRaised.Count(), 1);
  EXPECT_EQ(noResponse->Response().PersistentListenerCount(), 0);
}

// The listener is still subscribed to the first channel when the field is changed. Disabling must
// leave the channel it actually joined; if it used the new field, the first channel would keep a
// subscriber and its count would stay at 1.
TEST_F(ListenerTest, ChannelReplacedWhileEnabledIsLeftCleanly) {
  auto first = std::make_shared<IntEventChannelSO>("first");
  auto second = std::make_shared<IntEventChannelSO>("second");
  auto* l = MakeListener<IntEventChannelListener>(first);
  l->Response().AddPersistentListener([&](int v) { log.push_back(std::to_string(v)); });
  l->SetEventChannel(second);  // takes effect at the next enable
  l->SetEnabled(false);
  EXPECT_EQ(first->OnEventRaised.Count(), 0);
  l->SetEnabled(true);
  EXPECT_EQ(second->OnEventRaised.Count(), 1);
  // Destruction has to end the subscription too. The raises after the step would otherwise call
  // into a listener that is gone.
  engine::Destroy(l->gameObject());
  engine.Step(kDt);
  first->RaiseEvent(1);
  second->RaiseEvent(2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(second->OnEventRaised.Count(), 0);
}

// With a delay of 0 the void listener still waits for the next frame. A raise in frame 2 logs the
// int answer before RaiseEvent returns, then "raised", and the void answer in frame 3, although
// the void channel was raised first.
TEST_F(ListenerTest, VoidListenerAnswersOnALaterFrameAndIntListenerInsideTheRaise) {
  auto voidChannel = std::make_shared<VoidEventChannelSO>("void");
  auto intChannel = std::make_shared<IntEventChannelSO>("int");
  auto* v = MakeListener<VoidEventChannelListener>(voidChannel, 0);
  auto* i = MakeListener<IntEventChannelListener>(intChannel);
  v->Response().AddPersistentListener([&] { log.push_back(At("void")); });
  i->Response().AddPersistentListener([&](int x) { log.push_back(At("int" + std::to_string(x))); });
  RaiseOnFrame(2, [&] {
    voidChannel->RaiseEvent();
    intChannel->RaiseEvent(7);
    log.push_back(At("raised"));
  });
  engine.RunFrames(4);
  EXPECT_EQ(log, (Log{"int7@2", "raised@2", "void@3"}));
}

TEST_F(ListenerTest, DelayedStringListenerAnswersInRaiseOrderAboutOneSecondLater) {
  auto channel = std::make_shared<StringEventChannelSO>("name");
  auto* l = MakeListener<StringEventChannelListener>(channel, 1.0f);
  std::vector<float> times;
  l->Response().AddPersistentListener([&](std::string s) {
    log.push_back(s);
    times.push_back(engine::Time::time());
  });
  float raisedAt = 0;
  RaiseOnFrame(1, [&] {
    raisedAt = engine::Time::time();
    channel->RaiseEvent("a");
    channel->RaiseEvent("b");
    l->SetDelay(5.0f);  // read at each raise: does not move the pending ones
  });
  // The run stops short of the one second delay, so nothing may have arrived. The next 0.1 s
  // brings the total to 1.05 s, which leaves room for the raise happening in frame 1 and for a
  // response that comes a frame late.
  engine.RunFor(0.95f);
  EXPECT_TRUE(log.empty());
  engine.RunFor(0.1f);
  ASSERT_EQ(log, (Log{"a", "b"}));
  // Both raises were made in the same frame with the same delay, so they are answered in one frame
  // as well.
  EXPECT_EQ(times[0], times[1]);
  // The response may not come early and may be at most one frame late, since time moves in whole
  // frames. The 1e-4 allows for rounding in the summed frame times.
  EXPECT_GE(times[0] - raisedAt, 1.0f - 1e-4f);
  EXPECT_LE(times[0] - raisedAt, 1.0f + kDt + 1e-4f);
}

TEST_F(ListenerTest, CodeHandlerRunsInsideTheRaiseAndVoidListenerLaterInEitherOrder) {
  for (bool listenerFirst : {true, false}) {
    SCOPED_TRACE(listenerFirst ? "listener subscribed first" : "code handler subscribed first");
    log.clear();
    auto channel = std::make_shared<VoidEventChannelSO>("knocked");
    int key = 0;
    // The address of key identifies the subscription. The lambda is called either before or after
    // the listener is made, which is the only difference between the two passes.
    auto subscribeCode = [&] { channel->OnEventRaised.AddKeyed(&key, [&] { log.push_back(At("code")); }); };
    if (!listenerFirst) subscribeCode();
    auto* l = MakeListener<VoidEventChannelListener>(channel, 0);
    l->Response().AddPersistentListener([&] { log.push_back(At("listener")); });
    if (listenerFirst) subscribeCode();
    // Taken relative to the current count because the second pass starts where the first one left
    // off; a fixed number would already be past.
    const int frame = engine::Time::frameCount() + 1;
    RaiseOnFrame(frame, [&] {
      channel->RaiseEvent();
      log.push_back(At("raised"));
    });
    engine.RunFrames(3);
    const std::string f = std::to_string(frame), next = std::to_string(frame + 1);
    EXPECT_EQ(log, (Log{"code@" + f, "raised@" + f, "listener@" + next}));
    // The listener is removed and a frame stepped before the next pass, so that each pass begins
    // without the previous listener.
    engine::Destroy(l->gameObject());
    engine.Step(kDt);
  }
}

// Pending delayed responses stop with the listener's object.
TEST_F(ListenerTest, PendingResponsesDoNotRunAfterDeactivationOrDestruction) {
  struct Case {
    const char* name;
    // How the listener is put out of action. It gets the listener component, and the parent cases
    // reach the parent through its transform.
    std::function<void(engine::Component*)> end;
    bool sameFrameAsDue;  // end the listener in the frame its response falls due
    // Null where the listener or its object was destroyed. The test then skips the second half, as
    // the pointer can no longer be used.
    std::function<void(engine::Component*)> revive;  // brought back afterwards, if it can be
  };
  auto activate = [](engine::Component* c) { c->gameObject()->SetActive(true); };
  auto activateParent = [](engine::Component* c) { c->transform()->parent()->gameObject()->SetActive(true); };
  const std::vector<Case> cases = {
      {"deactivated", [](engine::Component* c) { c->gameObject()->SetActive(false); }, false, activate},
      {"deactivated through a parent",
       [](engine::Component* c) { c->transform()->parent()->gameObject()->SetActive(false); }, false, activateParent},
      {"object destroyed", [](engine::Component* c) { engine::Destroy(c->gameObject()); }, false, nullptr},
      {"listener destroyed", [](engine::Component* c) { engine::Destroy(c); }, false, nullptr},
      {"object destroyed in the frame its response is due",
       [](engine::Component* c) { engine::Destroy(c->gameObject()); }, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    auto channel = std::make_shared<BoolEventChannelSO>("flag");
    auto* parent = engine.ActiveScene().CreateGameObject("parent");
    BoolEventChannelListener* l;
    {
      // The batch lives in its own block so that the listener is active and subscribed before the
      // raises below. The object sits under a parent for the case that deactivates it from above.
      engine::ActivationBatch batch;
      l = engine.ActiveScene().CreateGameObject("listener", parent->transform())->AddComponent<BoolEventChannelListener>();
      l->SetEventChannel(channel);
      l->SetDelay(0.5f);
    }
    l->Response().AddPersistentListener([&](bool b) { log.push_back(b ? "true" : "false"); });
    // A control on the same channel with the same delay, but outside the parent. Its two lines
    // prove that the responses did fall due, so the absence of the other listener's lines means
    // they were dropped and not merely late.
    auto* keeper = MakeListener<BoolEventChannelListener>(channel, 0.5f);
    keeper->Response().AddPersistentListener([&](bool b) { log.push_back(std::string("kept ") + (b ? "true" : "false")); });
    channel->RaiseEvent(true);
    channel->RaiseEvent(false);
    if (c.sameFrameAsDue) {
      // The response falls due in the routine phase of the frame that reaches 0.5 s; end the
      // listener in Update of that frame.
      const int due = engine::Time::frameCount() + 30;
      RaiseOnFrame(due, [&] { c.end(l); });
    } else {
      // Half of the 0.5 s delay, so both responses are still pending when the listener is ended.
      engine.RunFor(0.25f);
      c.end(l);
    }
    engine.RunFor(1.0f);
    EXPECT_EQ(log, (Log{"kept true", "kept false"}));
    if (c.revive) {
      // Reactivation does not bring the dropped responses back; new raises are answered.
      c.revive(l);
      // The keeper never left the channel, while the listener rejoined at the end of the list.
      // With equal delays the answers follow that order, so "kept true" comes before "true".
      channel->RaiseEvent(true);
      engine.RunFor(1.0f);
      EXPECT_EQ(log, (Log{"kept true", "kept false", "kept true", "true"}));  // re-subscribed after keeper
    }
    // Destroying the parent also removes a listener still under it, so this works for all cases,
    // including those whose listener is already gone.
    engine::Destroy(parent);
    engine::Destroy(keeper->gameObject());
    engine.Step(kDt);
  }
}

// Each kind is wired to the right forwarding: immediate kinds answer inside the raise, delayed
// kinds on a later frame.
template <class L>
struct Kind;
// The primary template is declared without a body, so adding a listener to Kinds without a
// specialisation here fails to compile.
template <>
struct Kind<IntEventChannelListener> {
  using Channel = IntEventChannelSO;
  static int Value() { return -3; }
  static constexpr bool immediate = true;
};
template <>
struct Kind<FloatEventChannelListener> {
  using Channel = FloatEventChannelSO;
  // A quarter has an exact binary form, so the test can compare with == after forwarding. The same
  // holds for the vector's 1.5 and -2.
  static float Value() { return 0.25f; }
  static constexpr bool immediate = true;
};
template <>
struct Kind<Vector2EventChannelListener> {
  using Channel = Vector2EventChannelSO;
  static engine::Vector2 Value() { return engine::Vector2(1.5f, -2.f); }
  static constexpr bool immediate = true;
};
template <>
struct Kind<BoolEventChannelListener> {
  using Channel = BoolEventChannelSO;
  // True and not false, so that a forwarded value left at its zero default would be noticed.
  static bool Value() { return true; }
  static constexpr bool immediate = false;
};
template <>
struct Kind<StringEventChannelListener> {
  using Channel = StringEventChannelSO;
  static std::string Value() { return "你好"; }
  static constexpr bool immediate = false;
};

// Takes over the engine and MakeListener from the plain fixture. The void listener is not among
// the kinds because its raise carries no value to compare.
template <class L>
class ListenerKindTest : public ListenerTest {};
using Kinds = ::testing::Types<IntEventChannelListener, FloatEventChannelListener, Vector2EventChannelListener,
                               BoolEventChannelListener, StringEventChannelListener>;
TYPED_TEST_SUITE(ListenerKindTest, Kinds);

TYPED_TEST(ListenerKindTest, ForwardsTheValueAtTheKindsTime) {
  using K = Kind<TypeParam>;
  auto channel = std::make_shared<typename K::Channel>("c");
  auto* l = this->template MakeListener<TypeParam>(channel, 0);
  int calls = 0;
  bool valueMatches = false;
  l->Response().AddPersistentListener([&](auto v) {
    ++calls;
    valueMatches = v == K::Value();
  });
  channel->RaiseEvent(K::Value());
  // No frame has run since the raise, so a delayed kind must still be silent here, even with a
  // delay of 0.
  EXPECT_EQ(calls, K::immediate ? 1 : 0);
  // Two frames are enough for a zero delay, and the count of 1 afterwards also shows that an
  // immediate kind is not answered a second time.
  this->engine.RunFrames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(valueMatches);
}

}  // namespace
