/*
 * Checks how one scene replaces another: at the end of a frame, spread over several frames, or at
 * once. The scene-loaded listener writes to the same journal as the Recorder components, so one
 * list shows the order of callbacks and loads across the change. Tests clear that journal just
 * before the step they examine, so earlier entries don't count. The remaining tests cover objects
 * kept across loads, a refused scene, and the game clock.
 */
#include "tests/engine/EngineTestSupport.hpp"

#include <gmock/gmock.h>

namespace enginetest {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class SceneLoadTest : public EngineTest {
protected:
    void SetUp() override {
        // The order sets the indices the tests use: Menu is 0, Level is 1 and Broken is 2. Broken
        // fails because its count is text where an integer is expected.
        writeScenes({
            {"Menu", R"({"objects": [{"name": "MenuObject", "components": [{"type": "Recorder"}]}]})"},
            {"Level", R"({"objects": [{"name": "LevelObject", "components": [{"type": "Recorder"}]}]})"},
            {"Broken", R"({"objects": [{"name": "Half", "components": [{"type": "Recorder", "count": "many"}]}]})"},
        });
        engine().addSceneLoadedListener([this](int index, const std::string& name) {
            journal.push_back("loaded " + std::to_string(index) + " " + name);
        });
    }
};

TEST_F(SceneLoadTest, ALoadRequestedDuringAFrameTakesEffectAtItsEnd) {
    ASSERT_TRUE(engine().loadSceneNow(0));
    // This pointer dies with the Menu scene, so it must not be used after the frame that performs
    // the load.
    Recorder* menu = engine().findComponent<Recorder>();
    runFrames(1);
    menu->callLater("loadScene", 0.0f, 1);
    journal.clear();

    runFrames(1);
    // The old scene finishes its whole frame, including the callbacks after the request, before it
    // is disabled and destroyed. Only then is the new one created and enabled, and the listener
    // hears of it last.
    EXPECT_THAT(journal, ElementsAre("MenuObject.physics", "MenuObject.loadScene", "MenuObject.frame", "MenuObject.after",
                                     "MenuObject.disabled", "MenuObject.destroyed", "LevelObject.created",
                                     "LevelObject.enabled", "loaded 1 Level"));
    EXPECT_EQ(engine().activeSceneIndex(), 1);
    EXPECT_EQ(engine().activeSceneName(), "Level");
    EXPECT_EQ(engine().findByName("MenuObject", true), nullptr);
    EXPECT_EQ(engine().timeSinceSceneLoad(), 0.0f);
}

TEST_F(SceneLoadTest, AnAsynchronousLoadReportsProgressAndCompletesWithinAFewFrames) {
    ASSERT_TRUE(engine().loadSceneNow(0));
    const auto load = engine().loadSceneAsync(1);
    EXPECT_EQ(load->progress, 0.0f);
    float last = 0;
    int frames = 0;
    // The cap of ten frames ends the loop if the load never completes, so the test fails instead
    // of hanging.
    while (!load->done && frames < 10) {
        runFrames(1);
        ++frames;
        EXPECT_GE(load->progress, last);
        last = load->progress;
        if (!load->done) {
            EXPECT_LT(load->progress, 1.0f);
            EXPECT_EQ(engine().activeSceneIndex(), 0) << "still the old scene after " << frames << " frames";
        }
    }
    EXPECT_TRUE(load->done);
    EXPECT_LE(frames, 5);
    EXPECT_GT(frames, 1) << "a scene that appears at once shows no loading screen";
    EXPECT_EQ(load->progress, 1.0f);
    EXPECT_EQ(engine().activeSceneIndex(), 1);
}

TEST_F(SceneLoadTest, ASceneLoadedAtOnceDropsTheLoadsTheOldSceneAskedFor) {
    ASSERT_TRUE(engine().loadSceneNow(0));
    const auto load = engine().loadSceneAsync(1);
    // One frame lets the asynchronous load get under way, and the next line queues an ordinary
    // one. The immediate load must cancel both.
    runFrames(1);
    engine().loadScene(1);
    ASSERT_TRUE(engine().loadSceneNow(0));
    journal.clear();

    // Ten frames are twice the five that the asynchronous load test allows, so a load that had
    // survived would have shown up.
    runFrames(10);
    EXPECT_THAT(entriesWith("loaded"), IsEmpty());
    EXPECT_EQ(engine().activeSceneIndex(), 0);
    // The handle of a dropped load stays not done, so code that waits for it alone would wait
    // forever.
    EXPECT_FALSE(load->done);
}

TEST_F(SceneLoadTest, ObjectsKeptAcrossLoadsSurviveAndCountAsLoaded) {
    ASSERT_TRUE(engine().loadSceneNow(0));
    engine::Object& music = makeObject("Music");
    addRecorder(music);
    engine().keepAcrossLoads(music);
    journal.clear();

    ASSERT_TRUE(engine().loadSceneNow(1));
    // The kept object gets no callback at all from the change: it is neither disabled and enabled
    // again nor recreated.
    EXPECT_THAT(entriesWith("Music"), IsEmpty());
    EXPECT_EQ(engine().findPath("Music"), &music);
    std::vector<std::string> roots;
    for (engine::Object* root : engine().roots()) roots.push_back(root->name());
    // Roots of the new scene come before the kept ones, although Music is older.
    EXPECT_THAT(roots, ElementsAre("LevelObject", "Music"));
    std::vector<Recorder*> recorders;
    engine().findComponents(recorders);
    EXPECT_EQ(recorders.size(), 2u);
}

TEST_F(SceneLoadTest, ABrokenSceneIsRefusedAndTheCurrentOneRunsOn) {
    ASSERT_TRUE(engine().loadSceneNow(0));
    journal.clear();
    // The scene is checked before the current one is torn down, so a refusal costs nothing but an
    // error message.
    EXPECT_FALSE(engine().loadSceneNow(2));
    EXPECT_THAT(journal, IsEmpty()) << "nothing of the broken scene ran, nothing of the old one stopped";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("Broken.json: /objects/0/components/0/count: expected an integer"));
    EXPECT_EQ(engine().activeSceneIndex(), 0);
    EXPECT_NE(engine().findPath("MenuObject"), nullptr);

    // Only three scenes exist, so index 7 is refused too, with an error that names it.
    EXPECT_FALSE(engine().loadSceneNow(7));
    EXPECT_THAT(errors.back(), HasSubstr("7"));
}

TEST_F(SceneLoadTest, GameTimeSinceTheLoadStartsAtZero) {
    ASSERT_TRUE(engine().loadSceneNow(0));
    // A step of 0.0625 is 1/16, exact in binary, so the sums can be compared for equality: five
    // steps make 0.3125.
    runFrames(5, 0.0625f);
    EXPECT_EQ(engine().timeSinceSceneLoad(), 0.3125f);
    ASSERT_TRUE(engine().loadSceneNow(1));
    EXPECT_EQ(engine().timeSinceSceneLoad(), 0.0f);
    runFrames(2, 0.0625f);
    EXPECT_EQ(engine().timeSinceSceneLoad(), 0.125f);
    // The engine's total time runs on through the load: seven steps of 0.0625 make 0.4375.
    EXPECT_EQ(engine().time(), 0.4375);
}

TEST_F(SceneLoadTest, ASlowFrameIsCappedSoPhysicsDoesNotSnowball) {
    ASSERT_TRUE(engine().loadSceneNow(0));
    runFrames(1);
    journal.clear();
    // A two-second frame is cut to maxFrameStep, and physics runs five steps for it instead of
    // catching up on the full two seconds.
    runFrames(1, 2.0f);
    EXPECT_EQ(engine().deltaTime(), engine::Engine::maxFrameStep);
    EXPECT_EQ(entriesWith("physics").size(), 5u);
}

}  // namespace
}  // namespace enginetest
