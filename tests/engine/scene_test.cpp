/*
 * Builds small object trees and checks their life: the order of hooks, destruction, copying, scene
 * changes, transforms and events. Most tests use a probe component that logs each hook to a global
 * list and can run a side effect inside a chosen one, which is how they destroy objects or throw
 * in the middle of a hook. The fixture clears the log before each test, and the tests step the
 * engine to trigger deferred work.
 */
#include "engine/core/console.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "support/engine_test.h"

namespace {

using namespace Kiro;
using testing::ElementsAre;
using testing::IsEmpty;
std::vector<std::string> calls;

struct Scene : Testing::EngineTest {
    Scene() { calls.clear(); }
};

/// Notes each hook, and runs `sideEffect` in the one named by `when`.
struct Probe : Component {
    std::string when;
    std::function<void(Probe&)> sideEffect;
    Ref<Transform> inner, outer;
    Event<> Poked;

    void Note(const std::string& hook) {
        // Logged before the side effect runs, so the hook is on record even if the effect throws
        // or destroys the probe. The name is read at call time and follows a rename.
        calls.push_back(Name() + "." + hook);
        if (hook == when) sideEffect(*this);
    }
    void Poke() { Note("Poke"); }
    void OnWake() override { Note("Wake"); }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override { Note("Start"); }
    void OnFrame() override { Note("Frame"); }
    void OnLateFrame() override { Note("Late"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }
};

Ref<Probe> AddProbe(std::string name, Ref<Transform> parent = {}) {
    // Outside a template or prototype, Wake and Enable have already run when this returns; a side
    // effect set afterwards cannot catch them.
    return SceneObject::Create(std::move(name), parent)->AddComponent<Probe>();
}

std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

TEST_F(Scene, TemplateWakesEverythingBeforeItEnablesAnything) {
    const auto root = Instantiate(Template([] {
        const auto parent = AddProbe("a");
        AddProbe("b", parent->GetTransform());
        // Hooks are held back while the template builds its tree, so that no Wake can see half of
        // it.
        EXPECT_THAT(calls, IsEmpty());
        return Ref(&parent->Owner());
    }));
    root->name = "a";
    Step();
    // Wake goes through the whole tree before the first Enable. Start waits for the first step and
    // comes before Frame.
    EXPECT_THAT(TakeCalls(), ElementsAre("a(Clone).Wake", "b.Wake", "a(Clone).Enable", "b.Enable", "a.Start", "b.Start",
                                         "a.Frame", "b.Frame", "a.Late", "b.Late"));
    root->SetActive(false);
    Step();
    root->SetActive(true);
    // Destroy only marks the object: the reference still holds, and the next step runs Frame and
    // Late before the tree goes.
    Destroy(root);
    EXPECT_TRUE(root);
    Step();
    // The step while inactive adds no calls, and enabling again brings no second Start.
    // Destruction finishes the parent's own hooks before it turns to the child.
    EXPECT_THAT(TakeCalls(), ElementsAre("a.Disable", "b.Disable", "a.Enable", "b.Enable", "a.Frame", "b.Frame",
                                         "a.Late", "b.Late", "a.Disable", "a.Destroy", "b.Disable", "b.Destroy"));
    EXPECT_FALSE(root);
}

TEST_F(Scene, DeadReferenceStaysDeadWhenItsSlotIsReused) {
    const auto old = SceneObject::Create("old");
    DestroyNow(old);
    Step();
    // New objects may take the freed slot, so a reference has to tell the old occupant from the
    // new one.
    SceneObject::Create("a");
    SceneObject::Create("b");
    EXPECT_FALSE(old);
    EXPECT_THROW(old->SetActive(false), DeadReference);
    EXPECT_EQ(LiveCount(LiveKind::Object), 2);
}

TEST_F(Scene, AnyHookMayDestroyItsOwnAncestor) {
    for (const char* hook : {"Enable", "Start", "Frame", "Late", "Disable", "Destroy"}) {
        const auto parent = AddProbe("parent");
        const auto child = AddProbe("child", parent->GetTransform());
        // Disabled before the side effect is set, so this call does not trigger the Disable case,
        // while enabling again below does trigger the Enable case.
        child->SetEnabled(false);
        child->when = hook;
        child->sideEffect = [root = Ref(&parent->Owner())](Probe& self) {
            DestroyNow(root);
            // Uses the probe after its tree was destroyed, so its memory must last until the
            // running hook returns.
            self.Poke();
        };
        child->SetEnabled(true);
        Step();
        // The Disable and Destroy cases have not fired yet, so they start here. The side effect
        // then destroys the parent while its child is already being destroyed, and Destroy must
        // still run just once.
        if (child) DestroyNow(child->Owner());
        Step();
        EXPECT_EQ(std::ranges::count(TakeCalls(), "child.Destroy"), 1) << hook;
        EXPECT_EQ(LiveCount(LiveKind::Object), 0) << hook;
    }
}

TEST_F(Scene, ExceptionEndsOnlyItsOwnHook) {
    // The counter is not reset for each test, so only the difference counts.
    const int counted = Console::ExceptionCount();
    const auto bad = AddProbe("bad");
    bad->when = "Frame";
    bad->sideEffect = [](Probe&) { throw std::runtime_error("oops"); };
    AddProbe("good");
    Step();
    // The throw ends this one Frame call; the other probe still gets its Frame, and the faulty one
    // its Late.
    EXPECT_THAT(calls, testing::IsSupersetOf({"good.Frame", "bad.Late"}));
    EXPECT_THAT(TakeEngineErrors(), ElementsAre("oops"));
    EXPECT_EQ(Console::ExceptionCount() - counted, 1);
}

TEST_F(Scene, CopyPointsInnerReferencesAtTheCopy) {
    const auto outside = SceneObject::Create("outside");
    // A prototype runs no hooks and is not found by path, but it can be copied like a live object.
    const auto original = SceneObject::CreatePrototype("root");
    const auto probe = original->AddComponent<Probe>();
    probe->inner = SceneObject::Create("child", original->GetTransform())->GetTransform();
    probe->inner->SetLocalPosition({1, 2, 3});
    probe->outer = outside->GetTransform();
    probe->Poked.Add([] {});
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_FALSE(SceneObject::Find("root/child"));

    const auto copy = Instantiate(*original)->GetComponent<Probe>();
    // The reference to the child inside the tree now leads to the copied child, while the one to
    // the object outside is kept as it was.
    EXPECT_EQ(copy->inner->Owner().Path(), "root(Clone)/child");
    EXPECT_EQ(copy->inner->Position(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->outer, probe->outer);
    // Handlers are not copied, so a copy does not answer to subscriptions made on the original.
    EXPECT_TRUE(copy->Poked.IsEmpty());
    EXPECT_THAT(calls, ElementsAre("root(Clone).Wake", "root(Clone).Enable"));
}

TEST_F(Scene, LoadingReplacesAllButWhatIsKept) {
    const auto kept = SceneObject::Create("kept"), gone = SceneObject::Create("gone");
    kept->KeepAcrossScenes();
    Scenes::Register("next", [] { AddProbe("new"); });
    const auto load = Scenes::Load("next");
    // Load only makes a request; the old scene stays until the next step, so the calling code can
    // finish with its objects.
    EXPECT_TRUE(gone);
    Step();
    EXPECT_TRUE(load->isDone && kept && !gone && SceneObject::Find("new"));
}

TEST_F(Scene, FailedTemplateLeavesNothingBehind) {
    const Template broken([]() -> Ref<SceneObject> {
        AddProbe("half");
        throw std::runtime_error("oops");
    });
    EXPECT_THROW(Instantiate(broken), std::runtime_error);
    Step();
    EXPECT_EQ(LiveCount(LiveKind::Object), 0);
    // The half-built object goes without a single hook, not even Destroy, since it never woke.
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(Scene, ReparentingKeepsTheWorldPose) {
    Transform& parent = SceneObject::Create("parent")->GetTransform();
    parent.SetLocalPosition({1, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale(Vector3(2));
    Transform& child = SceneObject::Create("child")->GetTransform();
    child.SetPosition({5, 0, 0});
    child.SetParent(parent);
    // The child is 4 to the right of the parent. Undoing the quarter turn about Y puts that on the
    // z axis, and the scale of 2 halves it to 2.
    EXPECT_LT(glm::distance(child.LocalPosition(), {0, 0, 2}), 1e-5f);
    EXPECT_LT(glm::distance(child.WorldScale(), Vector3(1)), 1e-5f);
    EXPECT_LT(Angle(child.Rotation(), Quaternion()), 1e-3f);
    parent.SetLocalPosition({1, 7, 0});
    EXPECT_LT(glm::distance(child.Position(), {5, 7, 0}), 1e-5f);
    // The parent would become its own descendant, so the call throws instead of closing a loop.
    EXPECT_THROW(parent.SetParent(child), std::logic_error);
}

TEST_F(Scene, HandlersLapseWithTheirTargetsAndMayEditTheList) {
    Event<> event;
    const auto a = AddProbe("a"), b = AddProbe("b"), c = AddProbe("c");
    for (const auto& probe : {a, b, c}) event.Add(probe.Get(), &Probe::Poke);
    a->when = "Poke";
    a->sideEffect = [&](Probe& self) {
        // Changes the list while it is being called: c must neither be skipped nor called twice.
        event.Remove(&self, &Probe::Poke);
        DestroyNow(b);
    };
    const Action late = Guarded(b.Get(), &Probe::Poke);
    // Drops the Wake and Enable entries of the setup.
    TakeCalls();
    event();
    event();
    late();
    // The destroyed b is passed over in the same round, the second round reaches only c, and the
    // guarded action for b does nothing.
    EXPECT_THAT(calls, ElementsAre("a.Poke", "b.Disable", "b.Destroy", "c.Poke", "c.Poke"));
}

TEST(Maths, EulerAnglesTurnAboutZThenXThenY) {
    // Z takes right to up, X takes up to forward, and Y takes forward back to right; another order
    // would end elsewhere.
    EXPECT_LT(glm::distance(FromEuler({90, 90, 90}) * Axis::Right, Axis::Right), 1e-5f);
    EXPECT_LT(glm::distance(FromEuler({30, 0, 0}) * Axis::Forward, {0, -0.5f, std::sqrt(0.75f)}), 1e-5f);
    // Angles come back between 0 and 360, so 300 does not turn into -60. At x = 90 the y and z
    // turns share one axis and only their combination is fixed; here it is read back with z as 0.
    for (const Vector3& angles : {Vector3(10, 200, 350), Vector3(300, 45, 90), Vector3(90, 30, 0)}) {
        EXPECT_LT(glm::distance(ToEuler(FromEuler(angles)), angles), 0.01f) << angles.x;
    }
}

}  // namespace
