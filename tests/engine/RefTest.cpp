/*
 * Checks that engine::Ref, a handle to an object or component, reads its target while that lives
 * and reads as none once it is gone. The tests share a pattern: take refs to what makeObject,
 * addRecorder or a scene load made, end the target's life, then read the refs again. A target's
 * life ends through destroy, which takes effect only once the frame has run, through a scene load,
 * or with its whole engine. Two static refs in Kept carry over from test to test, so whoever sets
 * them has to clear them.
 */
#include "engine/Ref.hpp"

#include <gmock/gmock.h>

#include "engine/FieldText.hpp"
#include "tests/engine/EngineTestSupport.hpp"

namespace enginetest {
namespace {

// A class-level field, as game classes keep them: it outlives every engine of the process.
struct Kept {
    static inline engine::Ref<engine::Object> object;
    static inline engine::Ref<Recorder> recorder;
};

class RefTest : public EngineTest {
protected:
    // The static refs outlive the fixture object, which googletest builds anew for each test.
    // Without these resets a later test would start with refs set by an earlier one.
    void TearDown() override {
        Kept::object.reset();
        Kept::recorder.reset();
    }
};

TEST_F(RefTest, AnUnsetRefReadsAsNone) {
    const engine::Ref<engine::Object> unset;
    const engine::Ref<Recorder> fromNull = nullptr;
    EXPECT_EQ(unset.get(), nullptr);
    EXPECT_FALSE(unset);
    EXPECT_FALSE(fromNull);
    EXPECT_TRUE(unset == nullptr);
    EXPECT_TRUE(fromNull == nullptr);
    // The cast gives the null the type Object*, so this compares two refs: one never set and one
    // built from a null pointer.
    EXPECT_TRUE(unset == engine::Ref<engine::Object>(static_cast<engine::Object*>(nullptr)));
}

TEST_F(RefTest, ARefReadsItsTargetWhileItLives) {
    engine::Object& car = makeObject("Car");
    Recorder& recorder = addRecorder(car);
    engine::Ref<engine::Object> object = car;
    engine::Ref<Recorder> component = &recorder;
    // A Ref<Recorder> converts to a ref to its base class, and get() still leads to the same
    // component.
    const engine::Ref<engine::Component> asBase = component;

    EXPECT_EQ(object.get(), &car);
    EXPECT_EQ(&*object, &car);
    EXPECT_EQ(object->name(), "Car");
    EXPECT_TRUE(component);
    EXPECT_EQ(component.get(), &recorder);
    EXPECT_EQ(asBase.get(), &recorder);
    EXPECT_TRUE(component == &recorder);
    EXPECT_TRUE(engine::Ref<engine::Object>(car) == object);
    EXPECT_TRUE(object != engine::Ref<engine::Object>());

    object.reset();
    EXPECT_FALSE(object);
    EXPECT_EQ(car.name(), "Car") << "resetting a reference leaves its target alone";
}

TEST_F(RefTest, DestroyingTheTargetMakesEveryRefReadNoneAtTheEndOfTheFrame) {
    engine::Object& car = makeObject("Car");
    engine::Object& wheel = makeObject("Wheel", &car);
    Recorder& onWheel = addRecorder(wheel);
    Recorder& onCar = addRecorder(car);
    const engine::Ref<engine::Object> carRef = car, wheelRef = wheel;
    const engine::Ref<Recorder> wheelRecorder = onWheel, carRecorder = onCar;

    // Only the component goes here, so after the frame carRecorder reads none while carRef still
    // holds. The later destroy of the car also ends the wheel and the recorder on it.
    engine().destroy(onCar);
    EXPECT_TRUE(carRecorder) << "a destroyed component stays until the end of the frame";
    runFrames(1);
    EXPECT_FALSE(carRecorder);
    EXPECT_TRUE(carRef);

    engine().destroy(car);
    runFrames(1);
    EXPECT_FALSE(carRef);
    EXPECT_FALSE(wheelRef) << "children go with their parent";
    EXPECT_FALSE(wheelRecorder);
    EXPECT_TRUE(carRef == nullptr);
}

TEST_F(RefTest, UnloadingTheSceneMakesRefsIntoItReadNoneButKeptObjectsStay) {
    writeScenes({
        {"Menu", R"({"objects": [{"name": "Play", "components": [{"type": "Recorder"}]}]})"},
        {"Level", R"({"objects": [{"name": "Road"}]})"},
    });
    // Index 0 is Menu and 1 is Level, the order given to writeScenes.
    ASSERT_TRUE(engine().loadSceneNow(0));
    engine::Object& music = makeObject("Music");
    engine().keepAcrossLoads(music);
    Kept::object = engine().findPath("Play");
    Kept::recorder = engine().findComponent<Recorder>();
    const engine::Ref<engine::Object> kept = music;
    ASSERT_TRUE(Kept::object);
    ASSERT_TRUE(Kept::recorder);

    // This load swaps the scene before it returns, so the refs are checked without running a frame
    // in between.
    ASSERT_TRUE(engine().loadSceneNow(1));
    EXPECT_FALSE(Kept::object);
    EXPECT_FALSE(Kept::recorder);
    EXPECT_EQ(kept.get(), &music);
}

TEST_F(RefTest, ANewObjectInTheFreedSlotDoesNotReviveAnOldRef) {
    // Destroy and make many, so that slots are reused whatever order they are handed out in.
    std::vector<engine::Ref<engine::Object>> old;
    std::vector<engine::Ref<Recorder>> oldRecorders;
    for (int i = 0; i < 20; ++i) {
        engine::Object& object = makeObject("Old");
        old.emplace_back(object);
        oldRecorders.emplace_back(addRecorder(object));
        // The destroy waits for the end of the frame, so the twenty old objects are alive together
        // and none can take another's slot. The one frame after the loop then frees them all.
        engine().destroy(object);
    }
    runFrames(1);
    std::vector<engine::Ref<engine::Object>> fresh;
    for (int i = 0; i < 20; ++i) {
        engine::Object& object = makeObject("New");
        addRecorder(object);
        fresh.emplace_back(object);
    }
    for (std::size_t i = 0; i < old.size(); ++i) {
        EXPECT_FALSE(old[i]) << i;
        EXPECT_FALSE(oldRecorders[i]) << i;
        EXPECT_TRUE(fresh[i]) << i;
        // Catches an old ref that resolves to the newcomer in its slot, which would make the two
        // compare equal.
        EXPECT_FALSE(old[i] == fresh[i]) << i;
    }
}

TEST_F(RefTest, AClonesInnerRefsPointIntoTheCopyAndOuterOnesStay) {
    engine::Object& outside = makeObject("Outside");
    engine::Object& car = makeObject("Car");
    engine::Object& gun = makeObject("Gun", &car);
    Recorder& carRecorder = addRecorder(car);
    Recorder& gunRecorder = addRecorder(gun);
    // Two of these refs point inside the car's own tree, at the gun and its recorder, and must be
    // redirected in the copy. The third leaves the tree and must keep its target.
    carRecorder.target = gun;
    carRecorder.partner = gunRecorder;
    gunRecorder.target = outside;

    engine::Object& copy = engine().instantiate(car);
    auto* copyRecorder = copy.getComponent<Recorder>();
    EXPECT_EQ(copyRecorder->target.get(), &copy.child(0));
    EXPECT_EQ(copyRecorder->partner.get(), copy.child(0).getComponent<Recorder>());
    EXPECT_EQ(copy.child(0).getComponent<Recorder>()->target.get(), &outside);

    // Removing the copy's gun empties the refs held by the copy, while the original still reaches
    // its own gun.
    engine().destroy(copy.child(0));
    runFrames(1);
    EXPECT_FALSE(copyRecorder->target);
    EXPECT_FALSE(copyRecorder->partner);
    EXPECT_EQ(carRecorder.target.get(), &gun) << "the original's references are its own";
}

TEST_F(RefTest, AFieldHoldingAGoneTargetPrintsAsNull) {
    engine::Object& car = makeObject("Car");
    Recorder& recorder = addRecorder(car);
    engine::Object& target = makeObject("Target");
    ASSERT_EQ(engine::parseField(engine::fieldRef(recorder.target), "Target", engine()), "");
    // The partner field refers to a component, so the object path "Car" resolves to the Recorder
    // on that object.
    ASSERT_EQ(engine::parseField(engine::fieldRef(recorder.partner), "Car", engine()), "");
    EXPECT_EQ(engine::formatField(engine::fieldRef(recorder.target), engine()), "Target");
    EXPECT_EQ(engine::formatField(engine::fieldRef(recorder.partner), engine()), "Car");

    engine().destroy(target);
    runFrames(1);
    EXPECT_EQ(engine::formatField(engine::fieldRef(recorder.target), engine()), "null");
}

TEST(RefAcrossEngines, AClassLevelRefIntoAnEngineThatIsGoneReadsNone) {
    engine::TemporaryFolder folder("velostra-ref-test");
    int engines = 0;
    // Builds an engine with its own numbered preferences file, a log sink that discards every
    // message, and the Recorder type registered. Calls can overlap in lifetime, as the first and
    // second engine do.
    const auto makeEngine = [&] {
        engine::EngineSettings settings;
        settings.assetRoot = folder.path();
        // Each its own: one preferences file takes one engine at a time.
        settings.preferencesFile = folder.path() / ("preferences-" + std::to_string(++engines) + ".json");
        settings.logSink = [](engine::Log::Level, std::string_view) {};
        auto made = std::make_unique<engine::Engine>(std::move(settings));
        made->componentTypes().add(Recorder::Type);
        return made;
    };
    auto first = makeEngine();
    Kept::object = first->createObject("FirstCar");
    Kept::recorder = first->createObject("FirstGun").addComponent<Recorder>();
    auto second = makeEngine();
    engine::Object& secondCar = second->createObject("SecondCar");
    const engine::Ref<engine::Object> intoSecond = secondCar;
    EXPECT_EQ(Kept::object->name(), "FirstCar");

    // Ends the first engine while the second still runs, so a ref must tell which engine's targets
    // are gone.
    first.reset();
    EXPECT_FALSE(Kept::object);
    EXPECT_FALSE(Kept::recorder);
    EXPECT_EQ(intoSecond.get(), &secondCar) << "the other engine's objects are untouched";

    // The next engine's objects take the freed slots; the old references stay none.
    auto third = makeEngine();
    // Ten objects with a recorder each give the freed object and component slots a good chance of
    // being taken again.
    for (int i = 0; i < 10; ++i) third->createObject("ThirdCar").addComponent<Recorder>();
    EXPECT_FALSE(Kept::object);
    EXPECT_FALSE(Kept::recorder);
    // A plain TEST does not use the RefTest fixture, so its TearDown does not run here and the
    // statics are cleared by hand.
    Kept::object.reset();
    Kept::recorder.reset();
}

}  // namespace
}  // namespace enginetest
