// Channel assets: subscriber list rules, raises inside raises, Reset.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "Common/Utils/EventChannels/ScriptableObjects/AnimationClipEventChannelSO.h"
#include "Common/Utils/EventChannels/ScriptableObjects/IntEventChannelSO.h"
#include "Common/Utils/EventChannels/ScriptableObjects/SpriteEventChannelSO.h"
#include "Common/Utils/EventChannels/ScriptableObjects/StringEventChannelSO.h"
#include "Common/Utils/EventChannels/ScriptableObjects/VoidEventChannelSO.h"
#include "engine/core/Log.h"

namespace {

using Log = std::vector<std::string>;

// A named receiver that writes to a log owned by the test. Its methods are subscribed as a method
// and object pair, so several subscribers can share one log and still be told apart by name.
struct Subscriber {
  Log* log;
  std::string name;
  void OnInt(int v) { log->push_back(name + std::to_string(v)); }
  void OnVoid() { log->push_back(name); }
};

TEST(EventChannel, RaiseWithoutSubscribersDoesNothing) {
  VoidEventChannelSO v("v");
  IntEventChannelSO i("i");
  v.RaiseEvent();
  i.RaiseEvent(3);
  EXPECT_TRUE(v.OnEventRaised.Empty());
  EXPECT_TRUE(i.OnEventRaised.Empty());
}

// The picture and clip kinds pass the asset itself, and each accepts only its own kind.
TEST(EventChannel, PictureAndClipChannelsPassTheAssetRaised) {
  static_assert(!std::is_convertible_v<SpriteEventChannelSO*, AnimationClipEventChannelSO*>);
  auto sprite = std::make_shared<engine::Sprite>("face");
  auto clip = std::make_shared<engine::AnimationClip>("bow");
  SpriteEventChannelSO sprites("sprites");
  AnimationClipEventChannelSO clips("clips");
  // Holds plain object pointers so that sprites and clips fit in one list and are compared by
  // identity. Its address also serves as the key of both subscriptions.
  std::vector<engine::Object*> seen;
  sprites.OnEventRaised.AddKeyed(&seen, [&seen](engine::Ref<engine::Sprite> s) { seen.push_back(s.Get()); });
  clips.OnEventRaised.AddKeyed(&seen, [&seen](engine::Ref<engine::AnimationClip> c) { seen.push_back(c.Get()); });
  sprites.RaiseEvent(engine::Ref<engine::Sprite>(sprite));
  clips.RaiseEvent(engine::Ref<engine::AnimationClip>(clip));
  EXPECT_EQ(seen, (std::vector<engine::Object*>{sprite.get(), clip.get()}));
}

// Subscriptions are not merged. The first raise runs the method twice, one entry is removed, and
// the second raise runs it once, giving three lines.
TEST(EventChannel, SubscribedTwiceRunsTwiceAndOneUnsubscribeLeavesOne) {
  Log log;
  Subscriber a{&log, "a"};
  VoidEventChannelSO channel("c");
  channel.OnEventRaised.Add<&Subscriber::OnVoid>(&a);
  channel.OnEventRaised.Add<&Subscriber::OnVoid>(&a);
  channel.RaiseEvent();
  channel.OnEventRaised.Remove<&Subscriber::OnVoid>(&a);
  channel.RaiseEvent();
  EXPECT_EQ(log, (Log{"a", "a", "a"}));
}

TEST(EventChannel, UnsubscribeRemovesTheLastAddedMatchingEntry) {
  Log log;
  Subscriber a{&log, "a"}, b{&log, "b"};
  IntEventChannelSO channel("c");
  channel.OnEventRaised.Add<&Subscriber::OnInt>(&a);
  channel.OnEventRaised.Add<&Subscriber::OnInt>(&b);
  channel.OnEventRaised.Add<&Subscriber::OnInt>(&a);
  channel.OnEventRaised.Remove<&Subscriber::OnInt>(&a);  // a b a -> a b
  // Object b is subscribed with OnInt, not OnVoid. Both the object and the method must match for
  // an entry to be removed.
  channel.OnEventRaised.Remove<&Subscriber::OnVoid>(&b);  // not subscribed: no change
  channel.RaiseEvent(1);
  EXPECT_EQ(log, (Log{"a1", "b1"}));
}

// Changes made during a raise count from the next one. Raise 1 walks first and removed, and
// meanwhile the list becomes first and late. In raise 2 the handler adds late once more, but that
// raise walks the two entries it began with, so "late2" appears once and not twice.
TEST(EventChannel, ARaiseWalksTheListItBeganWith) {
  Log log;
  Subscriber late{&log, "late"}, removed{&log, "removed"};
  IntEventChannelSO channel("c");
  int key = 0;
  channel.OnEventRaised.AddKeyed(&key, [&](int v) {
    log.push_back("first" + std::to_string(v));
    channel.OnEventRaised.Remove<&Subscriber::OnInt>(&removed);
    channel.OnEventRaised.Add<&Subscriber::OnInt>(&late);
  });
  channel.OnEventRaised.Add<&Subscriber::OnInt>(&removed);
  channel.RaiseEvent(1);  // removed still runs, late does not yet
  channel.RaiseEvent(2);
  EXPECT_EQ(log, (Log{"first1", "removed1", "first2", "late2"}));
}

// A nested raise runs to its end before the outer one goes on. Raising 5 takes the total to 15 and
// logs the first three lines. The second handler then raises -5, which brings the total back to 10
// and logs the last three.
TEST(EventChannel, RaisesNestInsideASubscriber) {
  // The coin-change handler raises the coin-updated channel inside the change raise.
  Log log;
  IntEventChannelSO change("change"), updated("updated");
  int total = 10;
  int k1 = 0, k2 = 0, k3 = 0;
  change.OnEventRaised.AddKeyed(&k1, [&](int delta) {
    total += delta;
    updated.RaiseEvent(total);
    log.push_back("change done");
  });
  updated.OnEventRaised.AddKeyed(&k2, [&](int t) { log.push_back("updated" + std::to_string(t)); });
  // The same channel raised again from its own subscriber.
  change.OnEventRaised.AddKeyed(&k3, [&](int delta) {
    log.push_back("second" + std::to_string(delta));
    // Only a positive change is raised back. Without this condition -5 would raise 5 again and the
    // recursion would not end.
    if (delta > 0) change.RaiseEvent(-delta);
  });
  change.RaiseEvent(5);
  EXPECT_EQ(total, 10);
  EXPECT_EQ(log, (Log{"updated15", "change done", "second5", "updated10", "change done", "second-5"}));
}

TEST(EventChannel, ResetEmptiesTheChannel) {
  Log log;
  Subscriber a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
  StringEventChannelSO empty("empty");
  // Resetting a channel that never had subscribers must leave it empty without failing.
  empty.Reset();
  EXPECT_TRUE(empty.OnEventRaised.Empty());

  IntEventChannelSO channel("c");
  // Three entries, so that a reset which removes just one or stops early is noticed.
  for (Subscriber* s : {&a, &b, &c}) channel.OnEventRaised.Add<&Subscriber::OnInt>(s);
  channel.Reset();
  channel.RaiseEvent(1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(channel.OnEventRaised.Count(), 0);
  // Subscribing after a reset works as on a fresh channel.
  channel.OnEventRaised.Add<&Subscriber::OnInt>(&a);
  channel.RaiseEvent(2);
  EXPECT_EQ(log, (Log{"a2"}));
}

// A throwing subscriber is logged with the channel's name; the raiser and the later subscribers
// go on (a raise is an error boundary).
TEST(EventChannel, AThrowingSubscriberIsLoggedAndTheOthersStillRun) {
  Log log;
  Subscriber a{&log, "a"}, c{&log, "c"};
  int key = 0;
  IntEventChannelSO ints("coins");
  VoidEventChannelSO voids("knock");
  ints.OnEventRaised.Add<&Subscriber::OnInt>(&a);
  // Placed between a and c to show both sides: a ran before the throw, and c must run after it.
  ints.OnEventRaised.AddKeyed(&key, [](int) { throw std::runtime_error("bad subscriber"); });
  ints.OnEventRaised.Add<&Subscriber::OnInt>(&c);
  voids.OnEventRaised.AddKeyed(&key, [] { throw std::runtime_error("bad void subscriber"); });
  voids.OnEventRaised.Add<&Subscriber::OnVoid>(&a);
  // Has to exist before the raises, since it is what collects the lines they write.
  engine::LogCapture capture;
  EXPECT_NO_THROW(ints.RaiseEvent(5));
  EXPECT_NO_THROW(voids.RaiseEvent());
  EXPECT_EQ(log, (Log{"a5", "c5", "a"}));
  // The text joins the channel's name and the exception's message, so a log reader can tell which
  // channel failed. The void channel is checked too because its raise takes no argument.
  EXPECT_TRUE(capture.Contains("Raise of channel 'coins': bad subscriber"));
  EXPECT_TRUE(capture.Contains("Raise of channel 'knock': bad void subscriber"));
}

}  // namespace
