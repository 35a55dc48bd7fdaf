/*
 * Drives objects and recorders through creation, activation, frames and destruction, and compares
 * the hooks written to the journal with the expected order. Creating, enabling and disabling hooks
 * run inside the call that causes them, while starts and steps wait for runFrames and destruction
 * for the end of a frame. Within a frame the order is physics, starts, frame steps, after steps
 * and then destruction. Most tests clear the journal after their setup, so that the expected list
 * holds just the part under test.
 */
#include "tests/engine/EngineTestSupport.hpp"

#include <gmock/gmock.h>

namespace enginetest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using LifeCycleTest = EngineTest;

TEST_F(LifeCycleTest, HooksRunInTheirLifeOrder) {
    engine::Object& car = makeObject("Car");
    addRecorder(car);
    EXPECT_THAT(journal, ElementsAre("Car.created", "Car.enabled"));

    journal.clear();
    runFrames(2);
    // The first frame has no physics entry because the component had not started when physics was
    // due. In the second frame physics comes before the frame step.
    EXPECT_THAT(journal, ElementsAre("Car.start", "Car.frame", "Car.after", "Car.physics", "Car.frame", "Car.after"));

    journal.clear();
    car.setActive(false);
    car.setActive(true);
    engine().destroy(car);
    EXPECT_THAT(journal, ElementsAre("Car.disabled", "Car.enabled")) << "destruction waits for the end of the frame";
    runFrames(1);
    // A queued object still takes part in the whole frame, and only then gets its disabled and
    // destroyed hooks.
    EXPECT_THAT(journal, ElementsAre("Car.disabled", "Car.enabled", "Car.physics", "Car.frame", "Car.after",
                                     "Car.disabled", "Car.destroyed"));
    EXPECT_EQ(engine().findByName("Car", true), nullptr);
}

// A physics step before its start would find the component unprepared.
TEST_F(LifeCycleTest, NoStepRunsBeforeTheStart) {
    runFrames(1);
    engine::Object& car = makeObject("Car");
    addRecorder(car);
    journal.clear();
    runFrames(1, 0.1f);  // five physics steps are due in this frame
    // The five steps come before the start in this frame, so the car misses all of them and gets
    // none made up afterwards.
    EXPECT_THAT(journal, ElementsAre("Car.start", "Car.frame", "Car.after"));
}

TEST_F(LifeCycleTest, StartWaitsUntilTheComponentIsEnabledAndRunsOnce) {
    engine::Object& car = makeObject("Car");
    Recorder& recorder = addRecorder(car);
    // Disabled before any frame has run, so the start is still owed. The three frames below must
    // neither run it nor drop it.
    recorder.setEnabled(false);
    runFrames(3);
    EXPECT_THAT(journal, ElementsAre("Car.created", "Car.enabled", "Car.disabled"));

    journal.clear();
    recorder.setEnabled(true);
    runFrames(1);
    // Switching off and on again after the start must not bring a second one: two frames ran while
    // enabled, giving two frame entries but a single start.
    recorder.setEnabled(false);
    recorder.setEnabled(true);
    runFrames(1);
    EXPECT_THAT(entriesWith("start"), ElementsAre("Car.start"));
    EXPECT_EQ(entriesWith("frame").size(), 2u);
}

TEST_F(LifeCycleTest, AComponentHiddenByAnEarlierStartKeepsItsStart) {
    engine::Object& briefing = makeObject("Briefing");
    engine::Object& spawner = makeObject("Spawner");
    // The hider is added first, so its start runs first and hides the spawner while the spawner's
    // own start is still due in the same frame.
    Recorder& hider = addRecorder(briefing);
    addRecorder(spawner);
    hider.target = &spawner;
    hider.hideTargetOnStart = true;
    journal.clear();

    runFrames(3);
    // The start that was skipped has to stay pending, not be counted as done, or the spawner would
    // wake up later without ever having started.
    EXPECT_THAT(entriesWith("Spawner"), ElementsAre("Spawner.disabled"));

    journal.clear();
    spawner.setActive(true);
    runFrames(1);
    EXPECT_THAT(entriesWith("Spawner"), ElementsAre("Spawner.enabled", "Spawner.start", "Spawner.frame", "Spawner.after"));
}

TEST_F(LifeCycleTest, ASceneLoadCreatesEverythingBeforeAnyStart) {
    writeScenes({{"Level", R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder"}, {"type": "Recorder"}],
         "children": [{"name": "A1", "active": false, "components": [{"type": "Recorder"}]}]},
        {"name": "B", "components": [{"type": "Recorder", "enabled": false}],
         "children": [{"name": "B1", "components": [{"type": "Recorder"}]}]}
    ]})"}});
    ASSERT_TRUE(engine().loadSceneNow(0)) << errors.front();
    // Hooks go parent before child, with each component enabled right after it is created. B's
    // component is disabled, so it is created but not enabled; A1 is inactive, so it gets no hook
    // at all.
    EXPECT_THAT(journal, ElementsAre("A.created", "A.enabled", "A.created", "A.enabled", "B.created", "B1.created",
                                     "B1.enabled"));

    journal.clear();
    runFrames(1);
    // A has two recorders and so starts twice. B's disabled one and the inactive A1 are left out,
    // while B1 starts, since a disabled component does not hold back its object's children.
    EXPECT_THAT(entriesWith("start"), ElementsAre("A.start", "A.start", "B1.start"));

    journal.clear();
    engine().findPath("A/A1")->setActive(true);
    EXPECT_THAT(journal, ElementsAre("A1.created", "A1.enabled")) << "created at its first activation";
}

TEST_F(LifeCycleTest, StartsOfOneFrameRunInCreationOrderBeforeAnyFrameStep) {
    for (const char* name : {"First", "Second", "Third"}) addRecorder(makeObject(name));
    journal.clear();
    runFrames(1);
    // Each phase goes through all components before the next begins, so a frame step can count on
    // every start of that frame having run.
    EXPECT_THAT(journal, ElementsAre("First.start", "Second.start", "Third.start", "First.frame", "Second.frame",
                                     "Third.frame", "First.after", "Second.after", "Third.after"));
}

TEST_F(LifeCycleTest, ActivationCascadesToChildrenAndTheirComponents) {
    engine::Object& parent = makeObject("Parent");
    engine::Object& child = makeObject("Child", &parent);
    engine::Object& grandchild = makeObject("Grandchild", &child);
    engine::Object& sleeper = makeObject("Sleeper", &parent);
    addRecorder(parent);
    addRecorder(child);
    // A second recorder on the same object, disabled by itself. It accounts for no entry below:
    // Child appears once on the way down and once on the way up.
    addRecorder(child).setEnabled(false);
    addRecorder(grandchild);
    addRecorder(sleeper);
    sleeper.setActive(false);
    journal.clear();

    parent.setActive(false);
    EXPECT_THAT(journal, ElementsAre("Parent.disabled", "Child.disabled", "Grandchild.disabled"));
    EXPECT_FALSE(grandchild.activeInHierarchy());
    // The object's own flag is untouched by the parent. That flag is what lets the grandchild
    // return with the parent while the sleeper stays away.
    EXPECT_TRUE(grandchild.activeSelf());

    journal.clear();
    parent.setActive(true);
    EXPECT_THAT(journal, ElementsAre("Parent.enabled", "Child.enabled", "Grandchild.enabled"));
    EXPECT_TRUE(grandchild.activeInHierarchy());
    EXPECT_FALSE(sleeper.activeInHierarchy()) << "a child inactive itself stays inactive";
}

TEST_F(LifeCycleTest, AnObjectStartingInactiveIsCreatedAtItsFirstActivation) {
    engine::Object& parent = makeObject("Parent");
    parent.setActive(false);
    // The child's own flag is on, but its parent is inactive, so adding a component gives no
    // created hook yet.
    engine::Object& child = makeObject("Child", &parent);
    addRecorder(child);
    EXPECT_THAT(journal, IsEmpty());
    runFrames(2);
    EXPECT_THAT(journal, IsEmpty());

    parent.setActive(true);
    parent.setActive(false);
    parent.setActive(true);
    // Created runs once, at the first activation; the second one brings only enabled.
    EXPECT_THAT(journal, ElementsAre("Child.created", "Child.enabled", "Child.disabled", "Child.enabled"));
}

TEST_F(LifeCycleTest, DestroyingAParentDestroysItsChildrenAndDropsThemFromLookUps) {
    engine::Object& parent = makeObject("Parent");
    engine::Object& child = makeObject("Child", &parent);
    addRecorder(parent);
    addRecorder(child);
    journal.clear();

    engine().destroy(child);
    engine().destroy(parent);  // the child goes with its parent, only once
    runFrames(1);
    // Both were queued, and the child also belongs to the queued parent, yet each is destroyed
    // once and the child goes first.
    EXPECT_THAT(entriesWith("destroyed"), ElementsAre("Child.destroyed", "Parent.destroyed"));
    EXPECT_EQ(engine().findComponent<Recorder>(true), nullptr);
    EXPECT_TRUE(engine().components().empty());
}

TEST_F(LifeCycleTest, ADestroyedComponentLeavesItsObjectAtTheEndOfTheFrame) {
    engine::Object& holder = makeObject("Holder");
    Recorder& removed = addRecorder(holder);
    Recorder& kept = addRecorder(holder);
    runFrames(1);
    journal.clear();

    engine().destroy(removed);
    engine().destroy(removed);  // asked twice, destroyed once
    EXPECT_EQ(holder.components().size(), 2u) << "still there until the frame ends";
    runFrames(1);
    EXPECT_THAT(entriesWith("destroyed"), ElementsAre("Holder.destroyed"));
    ASSERT_EQ(holder.components().size(), 1u);
    // Compares addresses because both recorders write the same object name, so the journal cannot
    // tell which one is left.
    EXPECT_EQ(holder.components()[0].get(), &kept);
    EXPECT_EQ(engine().components().size(), 1u);
}

TEST_F(LifeCycleTest, AComponentQueuedWithItsObjectIsDestroyedOnce) {
    engine::Object& holder = makeObject("Holder");
    Recorder& recorder = addRecorder(holder);
    runFrames(1);
    journal.clear();

    engine().destroy(holder);
    // By the time this second request is handled, the recorder has already gone with its holder,
    // so it must be passed over.
    engine().destroy(recorder);
    runFrames(1);
    EXPECT_THAT(entriesWith("destroyed"), ElementsAre("Holder.destroyed"));
    EXPECT_TRUE(engine().components().empty());
}

/// On its destruction, looks below its object for a recorder and messages the first child, as a
/// wreck telling its parts would.
class Farewell : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void onDestroyed() override {
        foundRecorder = object().getComponentInChildren<Recorder>(true) != nullptr;
        if (object().childCount() > 0) object().child(0).sendMessage("ping");
    }
    // Static, so the test can read it after the component is destroyed. It starts as true, so the
    // expected false can only come from the hook having run.
    static inline bool foundRecorder = true;
};
const engine::ComponentType Farewell::Type = engine::ComponentType::of<Farewell>("Farewell");

TEST_F(LifeCycleTest, ComponentsDestroyedEarlierInTheFrameAreNeitherFoundNorMessaged) {
    engine::Object& wreck = makeObject("Wreck");
    engine::Object& part = makeObject("Part", &wreck);
    addRecorder(part);
    wreck.addComponent<Farewell>();
    runFrames(1);
    journal.clear();

    // The part's components go before the wreck's own, so the wreck's last hook sees them gone.
    engine().destroy(wreck);
    runFrames(1);
    EXPECT_FALSE(Farewell::foundRecorder);
    // The list is exact, so an entry written by the part in answer to the wreck's message would
    // fail it.
    EXPECT_THAT(entriesWith("Part."), ElementsAre("Part.physics", "Part.frame", "Part.after", "Part.disabled",
                                                   "Part.destroyed"));
}

TEST_F(LifeCycleTest, ManyDestroyedInOneFrameLeaveTheRestRunningInCreationOrder) {
    std::vector<engine::Object*> cars;
    for (int i = 0; i < 8; ++i) {
        cars.push_back(&makeObject("Car" + std::to_string(i)));
        addRecorder(*cars.back());
    }
    engine::Object& trailer = makeObject("Trailer", cars[6]);
    addRecorder(trailer);
    const engine::Ref<engine::Object> gone = cars[1];
    runFrames(1);

    // Car3 is asked for twice. Of nine recorders, those of cars 1, 3 and 6, the trailer and Car5
    // go, which leaves four: cars 0, 2, 4 and 7. Car5 loses only its component.
    for (int i : {1, 3, 6, 3}) engine().destroy(*cars[i]);
    engine().destroy(trailer);  // queued after its parent: goes with it
    engine().destroy(*cars[5]->getComponent<Recorder>());
    runFrames(1);
    EXPECT_EQ(gone.get(), nullptr);
    ASSERT_EQ(engine().components().size(), 4u);
    journal.clear();

    // A new car may take a freed place in memory; the old reference still reads as none.
    addRecorder(makeObject("Late"));
    // Switching off and on must not move Car2 to the end of the order; it still runs between Car0
    // and Car4.
    cars[2]->setActive(false);
    cars[2]->setActive(true);
    runFrames(1);
    EXPECT_EQ(gone.get(), nullptr);
    EXPECT_THAT(entriesWith("frame"), ElementsAre("Car0.frame", "Car2.frame", "Car4.frame", "Car7.frame", "Late.frame"));
}

/// Brings its target back to life, or puts it away, in its frame step.
class Switcher : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void onFrame() override {
        // The reference reads as null when no target is set or the target is gone, so the step
        // then does nothing.
        if (engine::Object* o = target.get()) o->setActive(activate);
    }
    engine::Ref<engine::Object> target;
    bool activate = true;
};
const engine::ComponentType Switcher::Type = engine::ComponentType::of<Switcher>("Switcher");

TEST_F(LifeCycleTest, AFrameStepSwitchingALaterComponentDecidesWhetherItRunsThatFrame) {
    // Created before both targets, so the switchers take their turn first. In the opposite order
    // the targets would have had their frame step before being switched.
    engine::Object& switches = makeObject("Switches");
    Switcher& waker = switches.addComponent<Switcher>();
    Switcher& sleeper = switches.addComponent<Switcher>();
    engine::Object& pooled = makeObject("Pooled");
    engine::Object& busy = makeObject("Busy");
    addRecorder(pooled);
    addRecorder(busy);
    // The targets are still unset, so this frame only gets the starts out of the way.
    runFrames(1);
    pooled.setActive(false);
    journal.clear();

    waker.target = pooled;
    sleeper.target = busy;
    sleeper.activate = false;
    runFrames(1);
    EXPECT_THAT(entriesWith("frame"), ElementsAre("Pooled.frame")) << "woken before its turn, put away before its turn";
    EXPECT_THAT(entriesWith("after"), ElementsAre("Pooled.after"));
}

TEST_F(LifeCycleTest, AComponentAddedDuringAFrameStartsInTheNextOne) {
    engine::Object& late = makeObject("Late");
    runFrames(1);
    addRecorder(late);
    // Adding runs created and enabled at once, but the start waits for the next frame, even though
    // the object itself has already lived through one.
    EXPECT_THAT(journal, ElementsAre("Late.created", "Late.enabled"));
    journal.clear();
    runFrames(1);
    EXPECT_THAT(journal, ElementsAre("Late.start", "Late.frame", "Late.after"));
}

TEST_F(LifeCycleTest, AnInactiveObjectsComponentsAreFoundOnlyWhenAskedFor) {
    engine::Object& hidden = makeObject("Hidden");
    engine::Object& shown = makeObject("Shown");
    Recorder& first = addRecorder(hidden);
    auto& loud = shown.addComponent<LoudRecorder>();
    hidden.setActive(false);

    EXPECT_EQ(engine().findComponent<Recorder>(), &loud) << "a derived class counts as its base";
    // Including inactive objects changes the answer: the hidden recorder was created first and now
    // comes before the loud one.
    EXPECT_EQ(engine().findComponent<Recorder>(true), &first);
    EXPECT_EQ(engine().findComponent<LoudRecorder>(true), &loud);
    std::vector<Recorder*> all;
    engine().findComponents(all, true);
    EXPECT_EQ(all.size(), 2u);
}

}  // namespace
}  // namespace enginetest
