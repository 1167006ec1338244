// Lifecycle order: a recorded call log for a table of scenarios.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

using engine::Engine;
using engine::GameObject;

// The log shared by every Recorder in this file. Tests compare it whole, so they must clear it
// first: the fixture does so in SetUp, the table test and the plain quit test by hand. Some tests
// also push entries of their own, such as "activate", to mark a point between callbacks.
std::vector<std::string> gCalls;

// Records every lifecycle callback as "<name>.<Callback>"; hooks let a scenario act inside one.
class Recorder : public engine::Component {
 public:
  std::string tag;
  // Hooks are optional: an empty one is skipped. Each callback records itself before it calls its
  // hook, so whatever the hook causes appears after the callback's own entry.
  std::function<void(Recorder&)> onAwake;
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onStart;
  std::function<void(Recorder&)> onDisable;
  std::function<void(Recorder&)> onDestroy;
  engine::Delegate<> poke;

  // Not a lifecycle callback: it is bound to a delegate, to show whether a listener is still
  // reached.
  void Poked() { gCalls.push_back(tag + ".Poked"); }

  void Awake() override {
    gCalls.push_back(tag + ".Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { gCalls.push_back(tag + ".OnEnable"); }
  void Start() override {
    gCalls.push_back(tag + ".Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    gCalls.push_back(tag + ".Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { gCalls.push_back(tag + ".LateUpdate"); }
  void OnDisable() override {
    gCalls.push_back(tag + ".OnDisable");
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override {
    gCalls.push_back(tag + ".OnDestroy");
    if (onDestroy) onDestroy(*this);
  }
};

Recorder* Add(GameObject* go, const std::string& tag) {
  // Capturing the parameter by reference is fine because the initialiser runs inside AddComponent,
  // even on an inactive object, and is finished before Add returns.
  return go->AddComponent<Recorder>([&tag](Recorder& r) { r.tag = tag; });  // the tag before Awake
}

// A scene builder making one object per tag, each with its recorder.
std::function<void(engine::Scene&)> SceneOf(std::vector<std::string> tags) {
  // The tags are captured by value, since the builder outlives this call and a load asked for
  // during other engine work runs it later.
  return [tags](engine::Scene& s) {
    for (const std::string& tag : tags) Add(s.CreateGameObject(tag), tag);
  };
}

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gCalls.clear(); }
  Engine engine;
  // Looked up on each call, because a scene load replaces the active scene.
  engine::Scene& scene() { return engine.ActiveScene(); }
};

TEST_F(LifecycleTest, AddToActiveObjectAwakesAtOnceAndStartsNextFrame) {
  auto* go = scene().CreateGameObject("a");
  Add(go, "A");
  EXPECT_EQ(gCalls, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
  engine.Step(1 / 60.f);
  // The log was not cleared after the first check, so the list still opens with Awake and
  // OnEnable; the frame added the last three entries.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, InitialiserRunsBeforeAwakeAndHoldsBackWhatItAdds) {
  auto* go = scene().CreateGameObject("a");
  auto* r = go->AddComponent<Recorder>([](Recorder& self) {
    gCalls.push_back("init sees tag '" + self.tag + "' awake=" + std::to_string(self.HasAwoken()));
    self.tag = "I";
    // J's own initialiser runs here and sets its tag, but its Awake waits. The log therefore shows
    // both initialiser entries, then I's Awake and OnEnable, then J's.
    Add(self.gameObject(), "J");  // made inside the initialiser: wakes after it
    gCalls.push_back("init end");
  });
  EXPECT_EQ(r->tag, "I");
  EXPECT_EQ(gCalls, (std::vector<std::string>{"init sees tag '' awake=0", "init end", "I.Awake", "I.OnEnable",
                                              "J.Awake", "J.OnEnable"}));
  // On an inactive object the initialiser still runs at once; Awake waits for activation.
  gCalls.clear();
  auto* off = scene().CreateGameObject("off");
  off->SetActive(false);
  Add(off, "K");
  // Nothing is recorded although the component exists; the tag checked next shows that the
  // initialiser did run.
  EXPECT_EQ(gCalls, (std::vector<std::string>{}));
  EXPECT_EQ(off->GetComponent<Recorder>()->tag, "K");
}

TEST_F(LifecycleTest, SceneBuildCreatesAndEnablesEverythingBeforeAnyStart) {
  engine.LoadScene("s", [](engine::Scene& s) {
    auto* a = s.CreateGameObject("a");
    // The tag is set after AddComponent returns, which is early enough only because a scene build
    // holds Awake back. On an active object outside a build, Awake would already have been
    // recorded with an empty tag.
    a->AddComponent<Recorder>()->tag = "A";
    auto* b = s.CreateGameObject("b");
    b->AddComponent<Recorder>()->tag = "B";
  });
  engine.Step(1 / 60.f);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start",
                                              "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

// One row of the table test. The log is cleared just before "act", so the first list also holds
// what "act" itself sets off, ahead of the calls of the frame that follows.
struct Scenario {
  const char* name;
  // Builds the scene (objects a and b with recorders A and B), may act during frame 1's Update.
  std::function<void(engine::Scene&, Recorder* A, Recorder* B)> act;
  std::vector<std::string> expectedAfterFrame1;  // calls of frame 1 and its end
  std::vector<std::string> expectedFrame2;
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

// Has no engine of its own and does not derive from LifecycleTest: the test body creates the
// engine, and only one may exist at a time.
class LifecycleScenarios : public ::testing::TestWithParam<Scenario> {};

TEST_P(LifecycleScenarios, RecordedCallLog) {
  Engine engine;
  gCalls.clear();
  auto* a = engine.ActiveScene().CreateGameObject("a");
  auto* b = engine.ActiveScene().CreateGameObject("b");
  Recorder* A = Add(a, "A");
  Recorder* B = Add(b, "B");
  // Gets the Awake, OnEnable and Start of A and B out of the way, so a row lists only what its own
  // action changes.
  engine.Step(1 / 60.f);  // both started
  gCalls.clear();
  // Runs outside a frame. A row that wants to act inside one installs a hook here, which the next
  // Step then calls.
  GetParam().act(engine.ActiveScene(), A, B);
  engine.Step(1 / 60.f);
  EXPECT_EQ(gCalls, GetParam().expectedAfterFrame1) << GetParam().name;
  gCalls.clear();
  // The second frame shows what lasts. After a quit its list is empty, because Step then calls no
  // component.
  engine.Step(1 / 60.f);
  EXPECT_EQ(gCalls, GetParam().expectedFrame2) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LifecycleScenarios,
    ::testing::Values(
        Scenario{"add during Update: awake at once, start next frame",
                 [](engine::Scene&, Recorder* A, Recorder*) {
                   A->onUpdate = [](Recorder& self) {
                     self.onUpdate = nullptr;
                     // C wakes in the middle of the pass, between A.Update and B.Update, but joins
                     // neither this Update pass nor the LateUpdate after it. Its Start opens the
                     // next frame, ahead of every Update.
                     Add(self.gameObject(), "C");
                   };
                 },
                 {"A.Update", "C.Awake", "C.OnEnable", "B.Update", "A.LateUpdate", "B.LateUpdate"},
                 {"C.Start", "A.Update", "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"}},
        Scenario{"destroy self during Update: removed at the end of the frame",
                 [](engine::Scene&, Recorder* A, Recorder*) {
                   // Destroy only marks the object. A already had its Update, so what it loses
                   // this frame is LateUpdate; OnDisable and OnDestroy follow once B.LateUpdate
                   // has run.
                   A->onUpdate = [](Recorder& self) { engine::Destroy(self.gameObject()); };
                 },
                 {"A.Update", "B.Update", "B.LateUpdate", "A.OnDisable", "A.OnDestroy"},
                 {"B.Update", "B.LateUpdate"}},
        Scenario{"destroy another later in the pass: it is skipped this frame",
                 [](engine::Scene&, Recorder* A, Recorder* B) {
                   A->onUpdate = [B](Recorder& self) {
                     self.onUpdate = nullptr;
                     // B is marked before its turn comes, so it gets neither Update nor LateUpdate
                     // this frame, yet it is removed only at the end.
                     engine::Destroy(B);
                   };
                 },
                 {"A.Update", "A.LateUpdate", "B.OnDisable", "B.OnDestroy"},
                 {"A.Update", "A.LateUpdate"}},
        Scenario{"deactivate a parent: children disabled, nothing updates",
                 [](engine::Scene& s, Recorder* A, Recorder*) {
                   auto* child = s.CreateGameObject("child", A->transform());
                   Add(child, "C");
                   // Disabling goes from parent to child: A.OnDisable, then C.OnDisable. C was
                   // added just before, so it has woken but never gets a Start.
                   A->gameObject()->SetActive(false);
                 },
                 {"C.Awake", "C.OnEnable", "A.OnDisable", "C.OnDisable", "B.Update", "B.LateUpdate"},
                 {"B.Update", "B.LateUpdate"}},
        Scenario{"re-enable: OnEnable again, no second Awake or Start",
                 [](engine::Scene&, Recorder* A, Recorder*) {
                   // Both calls take effect at once, before the frame. A had its Start in the
                   // first Step, so the frame goes straight to A.Update.
                   A->SetEnabled(false);
                   A->SetEnabled(true);
                 },
                 {"A.OnDisable", "A.OnEnable", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"},
                 {"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}},
        Scenario{"component on an inactive object awakes at first activation, starts that frame",
                 [](engine::Scene& s, Recorder*, Recorder*) {
                   auto* go = s.CreateGameObject("late");
                   go->SetActive(false);
                   Add(go, "L");
                   // A marker: L.Awake after it proves that the activation woke the component, not
                   // the Add above. Since the object is activated before the frame, L.Start falls
                   // in that same frame, unlike for a component added during Update.
                   gCalls.push_back("activate");
                   go->SetActive(true);
                 },
                 {"activate", "L.Awake", "L.OnEnable", "L.Start", "A.Update", "B.Update", "L.Update", "A.LateUpdate",
                  "B.LateUpdate", "L.LateUpdate"},
                 {"A.Update", "B.Update", "L.Update", "A.LateUpdate", "B.LateUpdate", "L.LateUpdate"}},
        Scenario{"component added in OnDisable of a dying object never wakes and goes with it",
                 [](engine::Scene&, Recorder* A, Recorder*) {
                   A->onUpdate = [](Recorder& self) { engine::Destroy(self.gameObject()); };
                   // Runs at the end of the frame, when the object is already being removed. C
                   // leaves no entry at all: without an Awake it gets no OnDisable or OnDestroy
                   // either.
                   A->onDisable = [](Recorder& self) { Add(self.gameObject(), "C"); };
                 },
                 {"A.Update", "B.Update", "B.LateUpdate", "A.OnDisable", "A.OnDestroy"},
                 {"B.Update", "B.LateUpdate"}},
        Scenario{"component added in OnDestroy of a dying object never wakes and goes with it",
                 [](engine::Scene&, Recorder* A, Recorder*) {
                   A->onUpdate = [](Recorder& self) { engine::Destroy(self.gameObject()); };
                   // The same one step later: A's OnDisable is over and its OnDestroy is running
                   // when C is added.
                   A->onDestroy = [](Recorder& self) { Add(self.gameObject(), "C"); };
                 },
                 {"A.Update", "B.Update", "B.LateUpdate", "A.OnDisable", "A.OnDestroy"},
                 {"B.Update", "B.LateUpdate"}},
        Scenario{"quit inside a frame: the frame finishes, then every OnDisable, then every OnDestroy",
                 [](engine::Scene&, Recorder* A, Recorder*) {
                   // The request waits for the end of the frame: B.Update and both LateUpdates
                   // still run. Then the calls go in two passes, A and B disabled before either is
                   // destroyed.
                   A->onUpdate = [](Recorder&) { Engine::Instance().Quit(); };
                 },
                 {"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate", "A.OnDisable", "B.OnDisable", "A.OnDestroy",
                  "B.OnDestroy"},
                 {}},
        Scenario{"a delegate listener dies with its component, though the delegate lives on",
                 [](engine::Scene&, Recorder* A, Recorder* B) {
                   Recorder* C = Add(B->gameObject(), "C");
                   // Binds the method to C while the delegate belongs to B. The row never removes
                   // the listener itself.
                   B->poke.Add<&Recorder::Poked>(C);
                   // Called outside a frame, but still only a mark. In frame 1 C gets no Start or
                   // Update, yet it lives until the end and so still hears the poke, between
                   // A.Update and B.Update. In frame 2 the same Invoke reaches nobody.
                   engine::Destroy(C);  // the component only; its object and the delegate stay
                   A->onUpdate = [B](Recorder&) { B->poke.Invoke(); };
                 },
                 {"C.Awake", "C.OnEnable", "A.Update", "C.Poked", "B.Update", "A.LateUpdate", "B.LateUpdate",
                  "C.OnDisable", "C.OnDestroy"},
                 {"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}},
        Scenario{"destroy a parent mid-pass: its later child is skipped, then children go first",
                 [](engine::Scene& s, Recorder* A, Recorder*) {
                   Add(s.CreateGameObject("child", A->transform()), "C");
                   // C was created after B, so the pass would run A, B, C, and C is skipped.
                   // Removal goes from child to parent, each callback in a pass of its own:
                   // C.OnDisable, A.OnDisable, C.OnDestroy, A.OnDestroy.
                   A->onUpdate = [](Recorder& self) { engine::Destroy(self.gameObject()); };
                 },
                 {"C.Awake", "C.OnEnable", "C.Start", "A.Update", "B.Update", "B.LateUpdate", "C.OnDisable",
                  "A.OnDisable", "C.OnDestroy", "A.OnDestroy"},
                 {"B.Update", "B.LateUpdate"}},
        Scenario{"disable during Start: OnDisable at once, no Update until enabled again",
                 [](engine::Scene& s, Recorder* A, Recorder*) {
                   Recorder* L = Add(s.CreateGameObject("late"), "L");
                   // Starts come before the Update pass, so both switches act before any Update: L
                   // has its Start and no Update, and A, which started a frame earlier, is gone
                   // from this pass as well.
                   L->onStart = [A](Recorder& self) {
                     self.SetEnabled(false);
                     A->gameObject()->SetActive(false);  // and another object, before its Update
                   };
                 },
                 {"L.Awake", "L.OnEnable", "L.Start", "L.OnDisable", "A.OnDisable", "B.Update", "B.LateUpdate"},
                 {"B.Update", "B.LateUpdate"}},
        // The rows below act outside a frame, as a signal, a window close or the program's start
        // does: the engine's work runs at once, and what game code asks for meanwhile waits.
        Scenario{"quit outside a frame: an OnDisable that adds a component or makes an object",
                 [](engine::Scene& s, Recorder* A, Recorder*) {
                   A->onDisable = [&s](Recorder& self) {
                     // C and D wake at once, inside A's OnDisable, although the engine is
                     // quitting. The disable pass then picks them up after B, so each OnEnable is
                     // paired with an OnDisable before the first OnDestroy. Neither gets a Start.
                     Add(self.gameObject(), "C");
                     Add(s.CreateGameObject("d"), "D");
                   };
                   // Outside a frame the quit runs before this call returns, so the Step that
                   // follows adds nothing to the log.
                   Engine::Instance().Quit();
                 },
                 {"A.OnDisable", "C.Awake", "C.OnEnable", "D.Awake", "D.OnEnable", "B.OnDisable", "C.OnDisable",
                  "D.OnDisable", "A.OnDestroy", "B.OnDestroy", "C.OnDestroy", "D.OnDestroy"},
                 {}},
        Scenario{"quit from an OnDisable of a scene load outside a frame: after the load",
                 [](engine::Scene&, Recorder* A, Recorder*) {
                   // The unload has begun when the quit is asked for, so the load is finished
                   // first: N wakes and is enabled, and only then disabled and destroyed, without
                   // a Start.
                   A->onDisable = [](Recorder&) { engine::Application::Quit(); };
                   Engine::Instance().LoadScene("next", SceneOf({"N"}));
                 },
                 {"A.OnDisable", "B.OnDisable", "A.OnDestroy", "B.OnDestroy", "N.Awake", "N.OnEnable", "N.OnDisable",
                  "N.OnDestroy"},
                 {}},
        Scenario{"scene load from an OnDisable of a scene load outside a frame: after the load",
                 [](engine::Scene&, Recorder* A, Recorder*) {
                   // The second load waits for the first. N wakes and is unloaded again before a
                   // frame has run, so it has no Start; O is in place when the Step comes and
                   // starts in it.
                   A->onDisable = [](Recorder&) { Engine::Instance().LoadScene("other", SceneOf({"O"})); };
                   Engine::Instance().LoadScene("next", SceneOf({"N"}));
                 },
                 {"A.OnDisable", "B.OnDisable", "A.OnDestroy", "B.OnDestroy", "N.Awake", "N.OnEnable", "N.OnDisable",
                  "N.OnDestroy", "O.Awake", "O.OnEnable", "O.Start", "O.Update", "O.LateUpdate"},
                 {"O.Update", "O.LateUpdate"}},
        Scenario{"an Awake that loads the next scene (a boot scene): after every Awake of its own",
                 [](engine::Scene&, Recorder*, Recorder*) {
                   Engine::Instance().LoadScene("boot", [](engine::Scene& s) {
                     s.CreateGameObject("x")->AddComponent<Recorder>([](Recorder& r) {
                       r.tag = "X";
                       // The hook is installed in the initialiser because Awake runs later. The
                       // load it asks for waits until Y has woken too; then X and Y are unloaded
                       // without a Start, and M starts in the frame that follows.
                       r.onAwake = [](Recorder&) { Engine::Instance().LoadScene("main", SceneOf({"M"})); };
                     });
                     Add(s.CreateGameObject("y"), "Y");
                   });
                 },
                 {"A.OnDisable", "B.OnDisable", "A.OnDestroy", "B.OnDestroy", "X.Awake", "X.OnEnable", "Y.Awake",
                  "Y.OnEnable", "X.OnDisable", "Y.OnDisable", "X.OnDestroy", "Y.OnDestroy", "M.Awake", "M.OnEnable",
                  "M.Start", "M.Update", "M.LateUpdate"},
                 {"M.Update", "M.LateUpdate"}},
        Scenario{"scene load from an OnDisable of the quit: nothing is loaded",
                 [](engine::Scene&, Recorder* A, Recorder*) {
                   // Unlike a load asked for during another load, this one is dropped instead of
                   // postponed: L has no entry in either list.
                   A->onDisable = [](Recorder&) { Engine::Instance().LoadScene("late", SceneOf({"L"})); };
                   Engine::Instance().Quit();
                 },
                 {"A.OnDisable", "B.OnDisable", "A.OnDestroy", "B.OnDestroy"},
                 {}}),
    [](const auto& testInfo) { return "Case" + std::to_string(testInfo.index); });

TEST_F(LifecycleTest, SceneUnloadRunsEveryOnDisableBeforeAnyDestruction) {
  engine.LoadScene("first", [](engine::Scene& s) {
    auto* a = s.CreateGameObject("a");
    a->AddComponent<Recorder>()->tag = "A";
    auto* child = s.CreateGameObject("child", a->transform());
    child->AddComponent<Recorder>()->tag = "C";
    s.CreateGameObject("b")->AddComponent<Recorder>()->tag = "B";
  });
  engine.Step(1 / 60.f);
  // OnDisable must still see live objects.
  bool othersAliveDuringDisable = true;
  // Refs, because they turn false once an object is removed, which a raw pointer could not tell.
  std::vector<engine::Ref<engine::GameObject>> all;
  for (const auto& go : engine.ActiveScene().objects()) all.emplace_back(go.get());
  for (auto* r : engine::FindObjectsOfType<Recorder>())
    r->onDisable = [&](Recorder&) {
      // Each OnDisable checks every object of the scene, so one destroyed too early by the unload
      // would clear the flag. The captured locals are still alive, since the unload happens inside
      // the LoadScene call below.
      for (auto& ref : all) othersAliveDuringDisable = othersAliveDuringDisable && static_cast<bool>(ref);
    };
  gCalls.clear();
  engine.LoadScene("second", [](engine::Scene&) {});
  EXPECT_TRUE(othersAliveDuringDisable);
  // Three recorders with two calls each. The check is fatal because the loops index entries 0 to
  // 5. They test only the two halves, OnDisable then OnDestroy, and leave the order within each
  // half open.
  ASSERT_EQ(gCalls.size(), 6u);
  for (int i = 0; i < 3; ++i) EXPECT_NE(gCalls[i].find("OnDisable"), std::string::npos) << gCalls[i];
  for (int i = 3; i < 6; ++i) EXPECT_NE(gCalls[i].find("OnDestroy"), std::string::npos) << gCalls[i];
  for (auto& ref : all) EXPECT_FALSE(ref);
}

// What the engine is doing, as game code called from each kind of work sees it.
TEST_F(LifecycleTest, GameCodeSeesTheStateOfTheWorkThatCallsIt) {
  std::vector<std::string> seen;
  const auto note = [&seen](const char* where) {
    // Indexed by the numeric value of the engine's state, so the names must stand in the order of
    // the enumerators. A state added in the middle would shift the names after it.
    static const char* const kNames[] = {"Idle", "InFrame", "Loading", "Unloading", "Quitting", "Quit"};
    seen.push_back(std::string(where) + ":" + kNames[static_cast<int>(Engine::Instance().state())]);
  };
  const auto build = [&note](engine::Scene& s) {
    s.CreateGameObject("a")->AddComponent<Recorder>([&note](Recorder& r) {
      r.onAwake = [&note](Recorder&) { note("Awake"); };
      r.onUpdate = [&note](Recorder&) { note("Update"); };
      r.onDisable = [&note](Recorder&) { note("OnDisable"); };
      r.onDestroy = [&note](Recorder&) { note("OnDestroy"); };
    });
  };
  note("start");
  engine.LoadScene("first", build);
  engine.Step(1 / 60.f);
  // Records three entries: the first scene's OnDisable and OnDestroy as Unloading, then the new
  // scene's Awake as Loading. This scene is never stepped, so there is no second Update entry.
  engine.LoadScene("second", build);
  note("between");
  // Runs the second scene's last hooks while "seen" and "note" still exist; the hooks refer to
  // both by reference, and the fixture's engine outlives them.
  engine.Quit();
  note("end");
  EXPECT_EQ(seen, (std::vector<std::string>{"start:Idle", "Awake:Loading", "Update:InFrame", "OnDisable:Unloading",
                                            "OnDestroy:Unloading", "Awake:Loading", "between:Idle",
                                            "OnDisable:Quitting", "OnDestroy:Quitting", "end:Quit"}));
}

// An object that an OnDisable or an OnDestroy of the unload moves to the persistent scene lives
// on: its components stay in the frame.
TEST_F(LifecycleTest, AnObjectMovedAwayDuringAnUnloadLivesOn) {
  // Both rounds use the same engine, so each must leave nothing behind for the next.
  for (const bool fromOnDestroy : {false, true}) {
    SCOPED_TRACE(fromOnDestroy);
    GameObject* keep = nullptr;
    engine.LoadScene("first", [&keep, fromOnDestroy](engine::Scene& s) {
      keep = s.CreateGameObject("keep");
      Add(keep, "K");
      // "keep" is captured by value here, after the object was made, so the hook gets the real
      // pointer and not the null it began as.
      s.CreateGameObject("mover")->AddComponent<Recorder>([keep, fromOnDestroy](Recorder& r) {
        r.tag = "M";
        const auto move = [keep](Recorder&) { engine::DontDestroyOnLoad(keep); };
        (fromOnDestroy ? r.onDestroy : r.onDisable) = move;
      });
    });
    engine.Step(1 / 60.f);
    // Taken before the unload; if the object were removed after all, this would turn false and the
    // check below would stop the test.
    const engine::Ref<GameObject> kept(keep);
    engine.LoadScene("second", [](engine::Scene&) {});
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->scene(), &engine.PersistentScene());
    gCalls.clear();
    engine.Step(1 / 60.f);
    // An exact match: K still updates, and moving to the persistent scene gave it no second Start.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"K.Update", "K.LateUpdate"}));
    // A persistent object survives scene loads, so without this the K of the first round would
    // also update in the second and spoil its log.
    engine::Destroy(keep);
    engine.Step(1 / 60.f);
  }
}

TEST_F(LifecycleTest, QuitDisablesEverythingThenDestroys) {
  auto* a = scene().CreateGameObject("a");
  Add(a, "A");
  auto* p = scene().CreateGameObject("p");
  // Moves P out of the active scene. The expected order shows that the quit covers both scenes in
  // each pass: A and P are disabled before A is destroyed.
  engine::DontDestroyOnLoad(p);
  Add(p, "P");
  engine.Step(1 / 60.f);
  gCalls.clear();
  engine.Quit();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"A.OnDisable", "P.OnDisable", "A.OnDestroy", "P.OnDestroy"}));
  EXPECT_TRUE(engine.HasQuit());
}

TEST_F(LifecycleTest, RefTurnsFalseOnlyWhenTheObjectIsRemoved) {
  auto* go = scene().CreateGameObject("a");
  engine::Ref<GameObject> ref(go);
  engine::Destroy(go);
  EXPECT_TRUE(ref) << "Destroy marks; the object lives until the end of the frame";
  engine.Step(1 / 60.f);
  EXPECT_FALSE(ref);
  // Reaching through a dead Ref throws instead of touching the removed object.
  EXPECT_THROW(ref->name(), engine::MissingReferenceError);
}

// Objects live in the object heap, where a removed object's memory goes to the next object of its
// size: Refs to the removed one must stay false and never reach the newcomer. (Sanitizer builds
// give each object its own block, so there a Ref that read freed memory would be caught.)
TEST_F(LifecycleTest, RefsToARemovedObjectStayFalseWhenItsMemoryIsReused) {
  // Two ways for an object to go: marked and removed by a frame, or taken along by a scene load.
  // The second needs no Destroy, so it ignores the object.
  const std::vector<std::pair<const char*, std::function<void(Engine&, GameObject*)>>> removals = {
      {"destroyed in a frame", [](Engine& e, GameObject* go) {
         engine::Destroy(go);
         e.Step(1 / 60.f);
       }},
      {"unloaded with its scene", [](Engine& e, GameObject*) { e.LoadScene("next", [](engine::Scene&) {}); }},
  };
  for (const auto& [how, remove] : removals) {
    SCOPED_TRACE(how);
    GameObject* old = engine.ActiveScene().CreateGameObject("old");
    Recorder* oldRecorder = Add(old, "Old");
    const engine::Ref<GameObject> ref(old);
    const engine::Ref<Recorder> recorderRef(oldRecorder);
    const engine::Ref<engine::Transform> transformRef(old->transform());
    // Read before the removal, as "old" and "oldRecorder" must not be dereferenced afterwards;
    // from then on only their addresses are compared.
    const int ids[] = {old->GetInstanceID(), oldRecorder->GetInstanceID(), old->transform()->GetInstanceID()};
    remove(engine, old);

    GameObject* next = engine.ActiveScene().CreateGameObject("next");
    Recorder* nextRecorder = Add(next, "Next");
#if !defined(__SANITIZE_ADDRESS__)
    // Fatal, because the checks below would prove little if the memory had not been reused: a Ref
    // that compared bare addresses could then pass as well.
    ASSERT_EQ(static_cast<void*>(next), static_cast<void*>(old)) << "the new object takes the freed memory";
    ASSERT_EQ(static_cast<void*>(nextRecorder), static_cast<void*>(oldRecorder));
#endif
    EXPECT_FALSE(ref);
    EXPECT_FALSE(recorderRef);
    EXPECT_FALSE(transformRef);
    EXPECT_EQ(ref.Get(), nullptr);
    // Both Refs were made from the same address, so equality has to tell the old object from the
    // new one by more than that.
    EXPECT_FALSE(ref == engine::Ref<GameObject>(next));
    EXPECT_FALSE(recorderRef == engine::Ref<Recorder>(nextRecorder));
    EXPECT_THROW(recorderRef->tag, engine::MissingReferenceError);
    // The lookup must not find the newcomer under an old id, neither for the object nor for its
    // recorder or transform.
    for (const int id : ids) EXPECT_EQ(engine::Object::FindByInstanceID(id), nullptr);
    EXPECT_GT(next->GetInstanceID(), ids[0]) << "ids are never reused";
    // Removes the newcomer, so that the next way of removal starts without it.
    engine::Destroy(next);
    engine.Step(1 / 60.f);
  }
}

TEST_F(LifecycleTest, ObjectsDestroyedInOneFrameLeaveTheOthersInCreationOrder) {
  std::vector<GameObject*> made;
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) made.push_back(scene().CreateGameObject(name));
  const engine::Ref<GameObject> child(scene().CreateGameObject("b's child", made[1]->transform()));
  // Destroys e, b and d, deliberately not in creation order. Removing several entries at once must
  // not reorder the rest: a, c and f remain in that order, and the child of b is missing from the
  // list too.
  for (const int i : {4, 1, 3}) engine::Destroy(made[static_cast<size_t>(i)]);
  engine.Step(1 / 60.f);
  std::vector<std::string> left;
  for (const auto& go : scene().objects()) left.push_back(go->name());
  EXPECT_EQ(left, (std::vector<std::string>{"a", "c", "f"}));
  EXPECT_FALSE(child) << "a destroyed object takes its children";
}

TEST_F(LifecycleTest, CallbackErrorsAreLoggedAndTheFrameGoesOn) {
  auto* a = scene().CreateGameObject("a");
  Recorder* A = Add(a, "A");
  Recorder* B = Add(scene().CreateGameObject("b"), "B");
  (void)B;
  A->onStart = [](Recorder&) { throw std::runtime_error("boom"); };
  // Set up before the Step, so that it is there when the error is logged.
  engine::LogCapture log;
  engine.Step(1 / 60.f);
  EXPECT_TRUE(log.ContainsFragment("boom"));
  // B's Update comes after the Start pass in which A threw, so finding it shows that the frame
  // went on. Only its presence is checked, not the whole log.
  EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "B.Update"), gCalls.end());
}

// A throwing Update is logged with its component and the pass goes on, in every update order;
// the thrower stays in the pass and is called again the next frame.
TEST_F(LifecycleTest, AThrowingUpdateIsLoggedAndThePassGoesOnInEveryOrder) {
  for (auto order : {Engine::UpdateOrder::Creation, Engine::UpdateOrder::Reverse, Engine::UpdateOrder::Shuffled}) {
    SCOPED_TRACE(static_cast<int>(order));
    // An empty scene under a new name for each order removes the recorders of the previous round,
    // the throwing one included.
    engine.LoadScene("s" + std::to_string(static_cast<int>(order)), [](engine::Scene&) {});
    engine.Step(1 / 60.f);
    engine.SetUpdateOrder(order);
    Add(scene().CreateGameObject("a"), "A");
    Add(scene().CreateGameObject("b"), "B")->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    Add(scene().CreateGameObject("c"), "C");
    // Drops the Awake and OnEnable entries of the setup; only the two frames below are counted.
    gCalls.clear();
    engine::LogCapture log;
    engine.Step(1 / 60.f);
    engine.Step(1 / 60.f);
    // Counts calls instead of comparing the log, as the order differs from round to round. Two
    // frames give 2 for each name, and B.Update is among them because it is recorded before its
    // hook throws.
    for (const char* call : {"A.Update", "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"})
      EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), call), 2) << call;
    const auto errors = log.Texts(engine::LogLevel::Error);
    // One error for each frame: only B's Update throws, its LateUpdate does not.
    ASSERT_EQ(errors.size(), 2u);
    for (const std::string& e : errors) {
      EXPECT_NE(e.find("Update of"), std::string::npos) << e;
      // Looks for the object's name with its quotes, since a bare b would also be found in "boom".
      EXPECT_NE(e.find("'b'"), std::string::npos) << e;
      EXPECT_NE(e.find("boom"), std::string::npos) << e;
    }
  }
}

// Nothing in the engine's results may depend on the creation order of independent objects.
TEST_F(LifecycleTest, ReversedUpdateOrderRunsEveryComponent) {
  // Changes the order of Start, Update and LateUpdate. Awake and OnEnable still come in creation
  // order, A before B, because they run inside the Add calls and not in a pass.
  engine.SetUpdateOrder(Engine::UpdateOrder::Reverse);
  Add(scene().CreateGameObject("a"), "A");
  Add(scene().CreateGameObject("b"), "B");
  engine.Step(1 / 60.f);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "B.Start", "A.Start",
                                              "B.Update", "A.Update", "B.LateUpdate", "A.LateUpdate"}));
}

}  // namespace

namespace {

TEST(ApplicationQuit, InsideAFrameQuitsAtTheEndOfThatFrame) {
  // A plain test without the fixture, so it makes its own engine and clears the log itself.
  engine::Engine engine;
  gCalls.clear();
  Recorder* A = Add(engine.ActiveScene().CreateGameObject("a"), "A");
  Recorder* B = Add(engine.ActiveScene().CreateGameObject("b"), "B");
  (void)B;
  // Goes through Application instead of Engine. With an engine alive, the call reaches that engine
  // and waits for the end of the frame just the same.
  A->onUpdate = [](Recorder&) { engine::Application::Quit(); };
  engine.Step(1 / 60.f);
  EXPECT_TRUE(engine.HasQuit());
  EXPECT_TRUE(engine::Application::IsQuitting());
  // The frame finished (B updated, LateUpdate ran) before every OnDisable, then every OnDestroy.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start",
                                              "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate", "A.OnDisable",
                                              "B.OnDisable", "A.OnDestroy", "B.OnDestroy"}));
}

TEST(ApplicationQuit, RunsTheInstalledHandlerOrOnlyLogs) {
  engine::LogCapture log;
  // No engine exists in this test and no handler may be installed yet, so the call only writes its
  // log line.
  engine::Application::Quit();
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"Application.Quit"});

  int quits = 0;
  engine::Application::SetQuitHandler([&quits] { ++quits; });
  // Discards that first line, so the emptiness check below speaks for the second call alone: with
  // a handler installed, nothing is logged.
  log.Clear();
  engine::Application::Quit();
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(log.Texts().empty());
  // The handler holds a reference to the local "quits" and would stay installed after the test, so
  // it must be taken out before the local goes out of scope.
  engine::Application::SetQuitHandler(nullptr);
}

}  // namespace
