/*
 * Checks that an event calls its subscribers in the order they subscribed and forgets those that
 * are gone: removed by hand, destroyed, unloaded with their scene or lost with their engine. The
 * handlers write into the fixture's journal, which the recorders' own hooks share, so the tests
 * clear it before raising.
 */
#include "engine/Event.hpp"

#include <gmock/gmock.h>

#include "tests/engine/EngineTestSupport.hpp"

namespace enginetest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Class-level, as game events are: it outlives the components and engines that subscribe.
engine::Event<int> scored;

class EventTest : public EngineTest {
protected:
    // The event outlives the fixture while its handlers capture `this`, so none may be left for
    // the next test.
    void TearDown() override { scored.clear(); }
    /// Subscribes `recorder`, writing "<name> <value>" into the journal.
    void listen(Recorder& recorder) {
        // The recorder is both the owner the event knows the handler by and a captured reference,
        // so the handler must not run once the recorder is gone.
        scored.add(recorder, [this, &recorder](int value) {
            journal.push_back(recorder.object().name() + " " + std::to_string(value));
        });
    }
};

TEST_F(EventTest, HandlersRunInOrderUntilTheirOwnerRemovesThem) {
    Recorder& first = addRecorder(makeObject("First"));
    Recorder& second = addRecorder(makeObject("Second"));
    listen(first);
    listen(second);
    journal.clear();
    scored.raise(1);
    scored.remove(first);
    scored.raise(2);
    EXPECT_THAT(journal, ElementsAre("First 1", "Second 1", "Second 2"));

    // Removals are settled when the event is next used: one that subscribes again is heard again,
    // after the others, and removing every subscriber leaves none.
    journal.clear();
    scored.remove(second);
    listen(first);
    scored.raise(3);
    EXPECT_THAT(journal, ElementsAre("First 3"));
    scored.remove(first);
    EXPECT_TRUE(scored.empty());
}

TEST_F(EventTest, ASubscriberWhoseComponentIsGoneIsDropped) {
    Recorder& destroyed = addRecorder(makeObject("Destroyed"));
    Recorder& stays = addRecorder(makeObject("Stays"));
    listen(destroyed);
    listen(stays);
    engine().destroy(destroyed.object());
    runFrames(1);
    journal.clear();

    scored.raise(3);
    EXPECT_THAT(journal, ElementsAre("Stays 3"));
    scored.remove(stays);
    EXPECT_TRUE(scored.empty()) << "the gone subscriber's handler is not kept";
}

TEST_F(EventTest, SubscribersOfAnUnloadedSceneOrAGoneEngineAreNeverCalled) {
    writeScenes({
        {"Menu", R"({"objects": [{"name": "MenuListener", "components": [{"type": "Recorder"}]}]})"},
        {"Level", R"({"objects": []})"},
    });
    ASSERT_TRUE(engine().loadSceneNow(0));
    listen(*engine().findComponent<Recorder>());
    ASSERT_TRUE(engine().loadSceneNow(1));
    journal.clear();
    scored.raise(4);
    EXPECT_THAT(journal, IsEmpty());

    {
        // Locals go in reverse order, so the second engine ends before its folder does, and
        // leaving the scope is what takes its subscriber away.
        engine::TemporaryFolder otherFolder("velostra-event-test");
        engine::EngineSettings settings;
        settings.assetRoot = otherFolder.path();
        settings.preferencesFile = otherFolder.path() / "preferences.json";
        engine::Engine other(std::move(settings));
        other.componentTypes().add(Recorder::Type);
        listen(other.createObject("OtherEngine").addComponent<Recorder>());
    }
    // The recorders' journal pointer is static, so the other engine's recorder wrote its hooks
    // into this same list.
    journal.clear();
    scored.raise(5);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_TRUE(scored.empty());
}

}  // namespace
}  // namespace enginetest
