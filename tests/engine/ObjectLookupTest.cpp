/*
 * Checks how objects and components are found by path, name, tag and type, and how layer names
 * turn into numbers and masks. The look-up tests start from one small scene with an inactive
 * branch, an inactive tagged object and two roots of the same name, then move, rename, retag or
 * switch off objects and ask again. Paths reach inactive objects, while names, tags and types skip
 * them by default. Objects are mostly compared by address, so a look-up must return the very one
 * expected.
 */
#include <gmock/gmock.h>

#include "engine/Layers.hpp"
#include "tests/engine/EngineTestSupport.hpp"

namespace enginetest {
namespace {

using testing::ElementsAre;

class ObjectLookupTest : public EngineTest {
protected:
    void SetUp() override {
        // The raw string needs its `json` delimiter: the `)"` at the end of "PlayerCar1(Clone)"
        // would end a plain one.
        writeScenes({{"Level", R"json({"objects": [
            {"name": "KZ_GameplayCanvas", "children": [
                {"name": "gameplay items", "children": [
                    {"name": "time", "children": [{"name": "time value", "tag": "Clock"}]},
                    {"name": "time (old)", "active": false, "tag": "Clock"}]}]},
            {"name": "PlayerCar1(Clone)", "tag": "Player", "components": [{"type": "Recorder"}]},
            {"name": "Hidden", "active": false, "children": [{"name": "Inner", "components": [{"type": "Recorder"}]}]},
            {"name": "KZ_GameplayCanvas", "children": [{"name": "second root of that name"}]}
        ]})json"}});
        ASSERT_TRUE(engine().loadSceneNow(0)) << errors.front();
    }
};

TEST_F(ObjectLookupTest, PathsWithSpacesAndParenthesesAreFound) {
    struct Case {
        const char* path;
        const char* found;  // the found object's own path, or null
    };
    // A path starts at a root and matches whole names: "time/time" does not find "time value", nor
    // "PlayerCar1" the clone, and "Inner" alone is no root. The second canvas's child shows that
    // the search goes on past the first root of a matching name.
    const std::vector<Case> cases = {
        {"KZ_GameplayCanvas/gameplay items/time/time value", "KZ_GameplayCanvas/gameplay items/time/time value"},
        {"KZ_GameplayCanvas/gameplay items/time (old)", "KZ_GameplayCanvas/gameplay items/time (old)"},
        {"PlayerCar1(Clone)", "PlayerCar1(Clone)"},
        {"Hidden/Inner", "Hidden/Inner"},
        {"KZ_GameplayCanvas/second root of that name", "KZ_GameplayCanvas/second root of that name"},
        {"KZ_GameplayCanvas/gameplay items/time/time", nullptr},
        {"PlayerCar1", nullptr},
        {"", nullptr},
        {"Inner", nullptr},
    };
    for (const Case& c : cases) {
        engine::Object* object = engine().findPath(c.path);
        if (!c.found) {
            EXPECT_EQ(object, nullptr) << c.path;
        } else {
            ASSERT_NE(object, nullptr) << c.path;
            EXPECT_EQ(object->path(), c.found);
        }
    }
    engine::Object* items = engine().findPath("KZ_GameplayCanvas/gameplay items");
    EXPECT_EQ(items->find("time/time value"), engine().findPath("KZ_GameplayCanvas/gameplay items/time/time value"));
    // An empty path means the object itself here, whereas the engine's findPath gives null for it.
    EXPECT_EQ(items->find(""), items);
}

TEST_F(ObjectLookupTest, NamesTagsAndTypesSkipInactiveObjectsUnlessAsked) {
    // Inner is not switched off itself; its parent Hidden is, and that is enough to leave it out.
    EXPECT_EQ(engine().findByName("Inner"), nullptr);
    EXPECT_EQ(engine().findByName("Inner", true), engine().findPath("Hidden/Inner"));
    EXPECT_EQ(engine().findWithTag("Clock"), engine().findPath("KZ_GameplayCanvas/gameplay items/time/time value"));
    std::vector<engine::Object*> clocks;
    engine().findAllWithTag("Clock", clocks);
    EXPECT_EQ(clocks.size(), 1u) << "the inactive clock is not found by tag";

    std::vector<Recorder*> recorders;
    engine().findComponents(recorders);
    ASSERT_EQ(recorders.size(), 1u);
    EXPECT_EQ(&recorders[0]->object(), engine().findPath("PlayerCar1(Clone)"));
    recorders.clear();
    engine().findComponents(recorders, true);
    EXPECT_EQ(recorders.size(), 2u);

    engine::Object* hidden = engine().findPath("Hidden");
    EXPECT_EQ(hidden->getComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(hidden->getComponentInChildren<Recorder>(true), nullptr);
}

// The look-ups keep an index rather than walking the scene; of several alike they still find the one
// a walk meets first: the scene's roots in order, then the kept ones, parents before children.
TEST_F(ObjectLookupTest, OfSeveralAlikeTheFirstAWalkOfTheSceneMeetsIsFound) {
    // Kept is created before Later yet is expected after it below, as kept roots follow the
    // scene's own.
    engine::Object& kept = engine().createObject("Kept");
    engine().keepAcrossLoads(kept);
    engine::Object& later = engine().createObject("Later");
    engine::Object* items = engine().findPath("KZ_GameplayCanvas/gameplay items");
    engine::Object* car = engine().findPath("PlayerCar1(Clone)");
    // Tagged in the reverse of the order expected below, so an index that answered in tagging
    // order would fail.
    for (engine::Object* object : {&kept, &later, car, items}) object->setTag("Clock");
    const auto clocks = [&] {
        std::vector<std::string> paths;
        std::vector<engine::Object*> found;
        engine().findAllWithTag("Clock", found);
        for (const engine::Object* object : found) paths.push_back(object->path());
        return paths;
    };
    EXPECT_THAT(clocks(), ElementsAre("KZ_GameplayCanvas/gameplay items", "KZ_GameplayCanvas/gameplay items/time/time value",
                                      "PlayerCar1(Clone)", "Later", "Kept"));
    EXPECT_EQ(engine().findWithTag("Clock"), items);

    items->setTag("Untagged");
    // Under the inactive Hidden the car drops out of the tag look-up although its tag is still
    // Clock.
    car->setParent(engine().findPath("Hidden"));
    EXPECT_THAT(clocks(), ElementsAre("KZ_GameplayCanvas/gameplay items/time/time value", "Later", "Kept"));
    car->setParent(nullptr);
    EXPECT_THAT(clocks(), ElementsAre("KZ_GameplayCanvas/gameplay items/time/time value", "Later", "PlayerCar1(Clone)",
                                      "Kept"))
        << "a root that joins again comes last among the scene's";

    // Three roots now share the name: the two canvases and, last of them, the renamed Later. With
    // the first switched off the second must answer, not Later.
    later.setName("KZ_GameplayCanvas");
    engine::Object* first = engine().findByName("KZ_GameplayCanvas");
    EXPECT_EQ(first, engine().findPath("KZ_GameplayCanvas/gameplay items")->parent());
    first->setActive(false);
    EXPECT_EQ(engine().findByName("KZ_GameplayCanvas"), engine().findPath("KZ_GameplayCanvas/second root of that name")->parent());
    EXPECT_EQ(engine().findByName("KZ_GameplayCanvas", true), first);
    EXPECT_EQ(engine().findPath("KZ_GameplayCanvas/gameplay items")->parent(), first) << "paths see inactive roots too";
}

// A tag changed back and forth, as a hit car's is for a moment: each look-up sees the tag it has now,
// also once a tag has been left by every object and is taken again.
TEST_F(ObjectLookupTest, ATagTakenLeftAndTakenAgainIsFoundByTheNewTagOnly) {
    engine::Object& car = engine().createObject("Car");
    car.setTag("TrafficCars");
    // No other object has either tag, so each change empties one and fills the other; from the
    // second round on, "temp" is taken after having been empty.
    for (int round = 0; round < 3; ++round) {
        car.setTag("temp");
        EXPECT_EQ(engine().findWithTag("temp"), &car) << "round " << round;
        EXPECT_EQ(engine().findWithTag("TrafficCars"), nullptr) << "round " << round;
        car.setTag("TrafficCars");
        EXPECT_EQ(engine().findWithTag("temp"), nullptr) << "round " << round;
        EXPECT_EQ(engine().findWithTag("TrafficCars"), &car) << "round " << round;
    }
    car.setTag("Untagged");
    EXPECT_EQ(engine().findWithTag("TrafficCars"), nullptr);
}

TEST(LayersTest, LayersHaveNamesAndMasks) {
    EXPECT_EQ(engine::Layers::byName("Default"), 0);
    EXPECT_EQ(engine::Layers::name(engine::Layers::byName("TrafficCarVolume")), "TrafficCarVolume");
    EXPECT_EQ(engine::Layers::byName("Nowhere"), -1);
    EXPECT_EQ(engine::Layers::byName(""), -1) << "unnamed slots are not found by an empty name";
    // A mask is 1 shifted left by the layer: 3 gives 8, and 31 sets the sign bit, so the int is
    // negative. Layer 32 has no bit in an int and gives 0.
    EXPECT_EQ(engine::Layers::mask(3), 8);
    EXPECT_EQ(engine::Layers::mask(31), static_cast<int>(0x80000000u));
    EXPECT_EQ(engine::Layers::mask(32), 0);
}

}  // namespace
}  // namespace enginetest
