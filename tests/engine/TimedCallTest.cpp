/*
 * Checks calls that components schedule by method name, and the messages that reach methods in the
 * same way. A test schedules something on a Recorder, advances the engine by a number of frames of
 * fixed length, and reads from the journal what ran and in which order. Delays are multiples of
 * the frame time, so an expected frame is the delay divided by 0.0625. Delays follow scaled game
 * time, which is why several tests change the time scale. The last tests cover direct and posted
 * messages and the parsing of their text arguments.
 */
#include "tests/engine/EngineTestSupport.hpp"

#include <gmock/gmock.h>

#include "engine/ui/Text.hpp"

namespace enginetest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Frames of 1/16 s: game times that add up exactly, so "due" is never a rounding question.
constexpr float frameTime = 0.0625f;

class TimedCallTest : public EngineTest {
protected:
    Recorder& recorderOn(const char* name) {
        Recorder& recorder = addRecorder(makeObject(name));
        return recorder;
    }
    // Passing the frame time explicitly keeps the counts in these tests exact; runFrames with its
    // default length would not promise that.
    void frames(int count) { runFrames(count, frameTime); }
    std::vector<std::string> calls() const { return entriesWith("ping"); }
};

TEST_F(TimedCallTest, ACallRunsOnceWhenItsDelayHasPassed) {
    Recorder& car = recorderOn("Car");
    car.callLater("ping", 0.25f);
    EXPECT_TRUE(car.isCallPending("ping"));
    // Three frames make 0.1875 s, still short of 0.25 s; the fourth reaches it exactly, and a call
    // that is due exactly then already runs.
    frames(3);
    EXPECT_THAT(calls(), IsEmpty());
    frames(1);
    EXPECT_THAT(calls(), ElementsAre("Car.ping"));
    EXPECT_FALSE(car.isCallPending("ping"));
    // Ten more frames would reveal a call that had stayed in the schedule.
    frames(10);
    EXPECT_EQ(calls().size(), 1u);
}

TEST_F(TimedCallTest, CallsStandStillWhileTimeScaleIsZero) {
    Recorder& car = recorderOn("Car");
    car.callLater("ping", 0.25f);
    car.callRepeating("say", 0.125f, 0.125f);
    engine().setTimeScale(0);
    const double before = engine().time();
    // At normal speed 100 frames are 6.25 s, far beyond both delays.
    frames(100);
    EXPECT_THAT(calls(), IsEmpty());
    EXPECT_THAT(entriesWith("say"), IsEmpty());
    EXPECT_EQ(engine().time(), before);
    EXPECT_EQ(engine().deltaTime(), 0.0f);
    EXPECT_EQ(entriesWith("frame").size(), 100u) << "frame steps still run";
    EXPECT_THAT(entriesWith("physics"), IsEmpty());

    engine().setTimeScale(1);
    // No part of the delay was used up during the pause, so the full four frames are still needed.
    frames(4);
    EXPECT_THAT(calls(), ElementsAre("Car.ping"));
}

TEST_F(TimedCallTest, ARepeatingCallRunsAfterItsDelayThenEveryPeriod) {
    Recorder& car = recorderOn("Car");
    car.callRepeating("ping", 0.25f, 0.125f);
    // Pairs of frames run and calls expected by then. The first call comes at frame 4 (0.25 s),
    // further ones two frames apart (0.125 s): frames 4, 6, 8, 10, 12, 14 and 16 make 7.
    const std::vector<std::pair<int, std::size_t>> expected = {{3, 0}, {4, 1}, {5, 1}, {6, 2}, {8, 3}, {16, 7}};
    int framesRun = 0;
    for (const auto& [at, count] : expected) {
        // The table holds totals from the start, so just the difference to the previous row is
        // run.
        frames(at - framesRun);
        framesRun = at;
        EXPECT_EQ(calls().size(), count) << "after " << at << " frames";
    }
}

TEST_F(TimedCallTest, HalfTimeScaleHalvesTheRate) {
    Recorder& car = recorderOn("Car");
    engine().setTimeScale(0.5f);
    car.callLater("ping", 0.25f);
    // A frame now advances game time by 0.03125 s, so 0.25 s take eight frames instead of four.
    frames(7);
    EXPECT_THAT(calls(), IsEmpty());
    frames(1);
    EXPECT_THAT(calls(), ElementsAre("Car.ping"));
}

TEST_F(TimedCallTest, CancellingDropsEveryPendingCallButNotLaterOnes) {
    Recorder& car = recorderOn("Car");
    car.callLater("say", 0.25f, std::string("late"));
    car.callRepeating("ping", 0.0625f, 0.0625f);
    // The repeating call is due in both frames, while the text call would come at frame 4 and is
    // still waiting when everything is cancelled.
    frames(2);
    EXPECT_EQ(calls().size(), 2u);

    car.cancelTimedCalls();
    EXPECT_FALSE(car.isCallPending("ping"));
    EXPECT_FALSE(car.isCallPending("say"));
    car.callLater("say", 0.0625f, std::string("again"));
    // Long enough for the cancelled calls to have shown themselves; just the call scheduled after
    // the cancellation arrives.
    frames(10);
    EXPECT_EQ(calls().size(), 2u);
    EXPECT_THAT(entriesWith("say"), ElementsAre("Car.say again"));
}

TEST_F(TimedCallTest, ARepeatingCallCanCancelItself) {
    Recorder& car = recorderOn("Car");
    car.callRepeating("cancelAll", 0.0625f, 0.0625f);
    // The method removes its own entry while the scheduler is running it. The next repetition must
    // not be put back afterwards, or more than one entry would appear.
    frames(10);
    EXPECT_THAT(entriesWith("cancelAll"), ElementsAre("Car.cancelAll"));
}

TEST_F(TimedCallTest, ACallCanScheduleCalls) {
    Recorder& car = recorderOn("Car");
    car.callLater("pingLater", 0.0625f);
    // The first call runs in this frame and schedules ping. Its delay counts from here, so ping
    // comes four frames later and not four frames after the start.
    frames(1);
    EXPECT_TRUE(car.isCallPending("ping"));
    frames(3);
    EXPECT_THAT(calls(), IsEmpty());
    frames(1);
    EXPECT_THAT(calls(), ElementsAre("Car.ping"));
}

// If a run also took in the calls scheduled during it, a method that schedules itself without
// delay would keep the frame from ending.
TEST_F(TimedCallTest, ACallScheduledForNowFromInsideACallRunsNextFrame) {
    Recorder& car = recorderOn("Car");
    car.callLater("pingNow", 0.0625f);
    frames(1);
    EXPECT_THAT(calls(), IsEmpty()) << "a call never runs within the run that scheduled it";
    frames(1);
    EXPECT_THAT(calls(), ElementsAre("Car.ping"));
}

TEST_F(TimedCallTest, CallsDueAtTheSameMomentRunInTheOrderTheyWereScheduled) {
    Recorder& a = recorderOn("A");
    Recorder& b = recorderOn("B");
    Recorder& c = recorderOn("C");
    b.callLater("say", 0.25f, std::string("1"));
    a.callLater("say", 0.25f, std::string("2"));
    c.callLater("say", 0.25f, std::string("3"));
    b.callLater("say", 0.25f, std::string("4"));
    // Scheduled last but due at frame 3, one before the others: due time decides first, and the
    // order of scheduling settles ties, even between different components.
    a.callLater("say", 0.1875f, std::string("early"));
    frames(4);
    EXPECT_THAT(entriesWith("say"), ElementsAre("A.say early", "B.say 1", "A.say 2", "C.say 3", "B.say 4"));
}

TEST_F(TimedCallTest, TimedCallsRunBeforeTheFrameSteps) {
    Recorder& car = recorderOn("Car");
    // One frame first, then the journal is cleared, so that the entries from creating the object
    // do not mix with those of the frame under test.
    frames(1);
    journal.clear();
    car.callLater("ping", 0.0625f);
    frames(1);
    // At this frame length three physics steps fall into the frame. They come first, then the
    // timed call, then the frame step and the step after it.
    EXPECT_THAT(journal, ElementsAre("Car.physics", "Car.physics", "Car.physics", "Car.ping", "Car.frame", "Car.after"));
}

TEST_F(TimedCallTest, ADestroyedComponentsCallsNeverRun) {
    engine::Object& car = makeObject("Car");
    Recorder& recorder = addRecorder(car);
    recorder.callLater("ping", 0.25f);
    recorder.callRepeating("say", 0.125f, 0.0625f);
    engine().destroy(car);
    frames(10);
    EXPECT_THAT(calls(), IsEmpty());
    EXPECT_THAT(entriesWith("say"), IsEmpty());
    // The entries are gone from the scheduler, not merely skipped when they fall due.
    EXPECT_EQ(engine().scheduler().size(), 0u);
}

TEST_F(TimedCallTest, ADeactivatedObjectsCallsStillRun) {
    engine::Object& car = makeObject("Car");
    Recorder& recorder = addRecorder(car);
    recorder.callLater("ping", 0.25f);
    car.setActive(false);
    frames(4);
    EXPECT_THAT(calls(), ElementsAre("Car.ping"));
}

// Unlike calls scheduled by name, which outlast deactivation in the test above, a routine started
// with afterDelay ends with it.
TEST_F(TimedCallTest, StagedRoutinesStopWhenTheObjectIsDeactivated) {
    engine::Object& car = makeObject("Car");
    Recorder& recorder = addRecorder(car);
    int stagesRun = 0;
    recorder.afterDelay(0.125f, [&] { ++stagesRun; });
    frames(2);
    EXPECT_EQ(stagesRun, 1);
    recorder.afterDelay(0.125f, [&] { ++stagesRun; });
    car.setActive(false);
    // Reactivating the object does not bring the stopped routine back, so the count stays at 1.
    car.setActive(true);
    frames(4);
    EXPECT_EQ(stagesRun, 1);
}

TEST_F(TimedCallTest, AnUnknownMethodIsALoggedError) {
    Recorder& car = recorderOn("Car");
    car.callLater("fly", 0.0625f);
    // No frame has run yet: the name is checked when the call is scheduled, not when it falls due,
    // and nothing is queued.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("\"fly\""));
    EXPECT_EQ(engine().scheduler().size(), 0u);
}

TEST_F(TimedCallTest, AMessageReachesEveryComponentWithTheMethod) {
    engine::Object& car = makeObject("Car");
    addRecorder(car);
    car.addComponent<LoudRecorder>();
    // Text has no method of this name. That is no error as long as some component of the object
    // takes the message.
    car.addComponent<engine::Text>();
    car.sendMessage("say", std::string("hello"));
    EXPECT_THAT(entriesWith("say"), ElementsAre("Car.say hello", "Car.say hello"));
    EXPECT_THAT(errors, IsEmpty());

    // Here no component has the method, which gives one error for the whole message and not one
    // for each component.
    car.sendMessage("fly");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("fly"));
}

TEST_F(TimedCallTest, APostedMessageArrivesAtTheStartOfTheNextFrame) {
    engine::Object& car = makeObject("Receiver (host)");
    addRecorder(car);
    car.setActive(false);
    frames(1);
    journal.clear();
    // Posting just queues the message. The receiver is found by its object name, in which spaces
    // and brackets count as ordinary characters.
    engine().postMessage("Receiver (host)", "say", "reward");
    EXPECT_THAT(journal, IsEmpty());
    frames(1);
    EXPECT_THAT(journal, ElementsAre("Receiver (host).say reward")) << "inactive objects receive too";

    // A receiver that does not exist is reported at delivery, in the next frame.
    engine().postMessage("Nobody", "say", "x");
    frames(1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("Nobody"));
}

TEST_F(TimedCallTest, MethodArgumentsAreReadByTheirKind) {
    struct Case {
        engine::ArgumentKind kind;
        std::string text;
        bool accepted;
    };
    // Numbers must use up the whole text, so 12x fails, and so does an empty text. Bool takes the
    // word true but not 1, None takes nothing but an empty text, and Text takes even that.
    const std::vector<Case> cases = {
        {engine::ArgumentKind::None, "", true},     {engine::ArgumentKind::None, "1", false},
        {engine::ArgumentKind::Int, "12", true},    {engine::ArgumentKind::Int, "12x", false},
        {engine::ArgumentKind::Int, "", false},     {engine::ArgumentKind::Float, "0.5", true},
        {engine::ArgumentKind::Float, "x", false},  {engine::ArgumentKind::Bool, "true", true},
        {engine::ArgumentKind::Bool, "1", false},   {engine::ArgumentKind::Text, "", true},
        {engine::ArgumentKind::Text, "a b", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::parseArgument(c.kind, c.text).has_value(), c.accepted)
            << engine::argumentKindName(c.kind) << " \"" << c.text << "\"";
    }
}

}  // namespace
}  // namespace enginetest
