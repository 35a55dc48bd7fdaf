/*
 * Checks both directions of talk between game and host: reports the game invokes on a host object,
 * and texts the host sends back to a component by object and method name. SimHostBridge hands
 * reports to callbacks, while DesktopHostBridge appends them to a log and answers rewarded advert
 * requests itself. HostInbox holds texts, also from other threads, until deliverTo() passes them
 * to the engine. Components receive their texts during an engine frame, so tests update or deliver
 * first, run a frame and then read the answers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/Engine.hpp"
#include "engine/TemporaryFolder.hpp"
#include "host/DesktopHostBridge.hpp"
#include "host/HostInbox.hpp"
#include "host/SimHostBridge.hpp"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// ---- The scenario runner's bridge ----

TEST(SimHostBridge, EachInvokePassesItsTextLetterForLetterInOrder) {
    Lines reports, errors;
    host::SimHostBridge bridge([&](std::string_view t) { reports.emplace_back(t); },
                               [&](std::string_view t) { errors.emplace_back(t); });
    auto object = bridge.createObject("com.velostra.HostBridge");
    ASSERT_TRUE(object);
    // The adjacent literals join without a space, giving "Openmain manue" as a single argument.
    object->call("invoke", "Open" "main manue");
    object->call("invoke", "Load3");
    // Non-ASCII bytes and the newline must come through unchanged here, whereas the desktop log
    // escapes the newline to keep one report per line.
    object->call("invoke", "参数\nline");
    // Any method but invoke is exercised here as an error: it goes to the second callback and
    // leaves the reports untouched.
    object->call("showAdvert", "RewardBuyCar");
    EXPECT_EQ(reports, (Lines{"Openmain manue", "Load3", "参数\nline"}));
    EXPECT_EQ(errors, Lines{"the host object has no method \"showAdvert\""});
}

TEST(SimHostBridge, CreationFailsAfterNohostAndForAnEmptyClassName) {
    Lines reports;
    host::SimHostBridge bridge([&](std::string_view t) { reports.emplace_back(t); });
    EXPECT_FALSE(bridge.createObject(""));
    auto earlier = bridge.createObject("Bridge");
    // Refusal affects creation from now on; objects handed out earlier keep their connection.
    bridge.refuseObjects();
    EXPECT_FALSE(bridge.createObject("Bridge"));
    earlier->call("invoke", "StartGame");  // an object made before still reaches the host
    EXPECT_EQ(reports, Lines{"StartGame"});
}

TEST(SimHostBridge, AnObjectOutlivingItsBridgeFallsSilent) {
    // Declared outside the inner scope so it outlives the bridge, and a report that still got
    // through would be seen in it.
    Lines reports;
    std::unique_ptr<engine::HostObject> kept;
    {
        host::SimHostBridge bridge([&](std::string_view t) { reports.emplace_back(t); });
        kept = bridge.createObject("Bridge");
    }
    kept->call("invoke", "GameOver");
    EXPECT_TRUE(reports.empty());
}

// ---- The desktop bridge ----

/// Writes down the answers the host sends to it, as the game's receiver would take them.
class AnswerLog : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void GetAndroidMsg(const std::string& text) { answers.push_back(text); }
    Lines answers;
};
// Binds the text "GetAndroidMsg" to the member function, which is how the engine finds the method
// when a host text names it. The definition stands after the class because of<AnswerLog>() needs
// the complete type.
const engine::ComponentType AnswerLog::Type =
    engine::ComponentType::of<AnswerLog>("AnswerLog", {engine::Method("GetAndroidMsg", &AnswerLog::GetAndroidMsg)});

class DesktopHost : public testing::Test {
protected:
    DesktopHost() : engine_(settings()) {
        // Keeps Error lines alone, so the tests can count errors exactly without other log output
        // getting in.
        engine_.log().setSink([this](engine::Log::Level level, std::string_view text) {
            if (level == engine::Log::Level::Error) errors_.emplace_back(text);
        });
        // The object's name and the component's method name together form the address that host
        // texts use; changing either one leaves the answers empty.
        receiver_ = &engine_.createObject("HostMessageReceiver").addComponent<AnswerLog>();
    }

    const fs::path& folder() const { return folder_.path(); }
    engine::EngineSettings settings() const {
        engine::EngineSettings s;
        s.assetRoot = folder() / "assets";
        s.preferencesFile = folder() / "preferences.json";
        return s;
    }
    host::DesktopHostSettings hostSettings() const {
        host::DesktopHostSettings s;
        // Resolves to host-reports.log in the same temporary folder, the path the append test
        // opens.
        s.reportLog = host::DesktopHostBridge::reportLogBeside(folder() / "preferences.json");
        // 2024-03-01 10:20:30.456 in UTC; the log shows local time, so only the shape is checked.
        s.clock = [] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(1709288430456)); };
        return s;
    }
    Lines logLines(const fs::path& file) const {
        std::ifstream in(file);
        Lines lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    /// The text after the timestamp, and whether the timestamp has the shape 2024-03-01T10:20:30.456.
    static std::pair<bool, std::string> split(const std::string& line) {
        // Cuts at the first space, so spaces within the report survive: "Openmain manue" stays
        // whole. A line without a space counts entirely as timestamp and gives an empty text.
        const std::size_t space = line.find(' ');
        const std::string stamp = line.substr(0, space);
        const bool shaped = stamp.size() == 23 && stamp[4] == '-' && stamp[10] == 'T' && stamp[19] == '.' &&
                            stamp.ends_with(".456");
        return {shaped, space == std::string::npos ? "" : line.substr(space + 1)};
    }

    // Declared before engine_, because members are initialised in declaration order and settings()
    // already needs the folder's path when engine_ is built. It is also destroyed after the engine
    // for the same reason.
    engine::TemporaryFolder folder_{"velostra-host"};
    engine::Engine engine_;
    AnswerLog* receiver_ = nullptr;
    Lines errors_;
};

TEST_F(DesktopHost, AppendsEachReportWithItsTimeBesideThePreferences) {
    const fs::path log = folder() / "host-reports.log";
    {
        host::DesktopHostBridge bridge(engine_, hostSettings());
        auto object = bridge.createObject("Bridge");
        object->call("invoke", "LoadMainScene");
        object->call("invoke", "Openmain manue");
    }
    // A second bridge on the same file must append, so the first bridge's two lines stay in front
    // of its own.
    host::DesktopHostBridge again(engine_, hostSettings());
    again.createObject("Bridge")->call("invoke", "two\nlines");

    // The second bridge is still alive here, so a report has to be in the file once invoke
    // returns, not when the bridge closes.
    const Lines lines = logLines(log);
    ASSERT_EQ(lines.size(), 3u);
    // The third text holds a backslash and an n in place of the newline; a raw newline would have
    // split the report into two lines.
    const Lines texts{"LoadMainScene", "Openmain manue", "two\\nlines"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto [shaped, text] = split(lines[i]);
        EXPECT_TRUE(shaped) << lines[i];
        EXPECT_EQ(text, texts[i]);
    }
    EXPECT_TRUE(errors_.empty());
}

TEST_F(DesktopHost, AnswersARewardedAdvertRequestAfterTheAdvert) {
    host::DesktopHostBridge bridge(engine_, hostSettings());
    auto object = bridge.createObject("Bridge");
    object->call("invoke", "ClickPositiveCarIndex");
    object->call("invoke", "Reward");  // no advert type: not a request
    object->call("invoke", "RewardBuyCar");
    EXPECT_TRUE(bridge.advertShowing());

    // The advert's time advances through update(), not through engine frames. No answer may exist
    // after 1.5 s, and by 1.5 + 0.6 = 2.1 s the advert is over.
    bridge.update(1.5f);
    engine_.frame(0.02f);
    EXPECT_TRUE(receiver_->answers.empty());
    bridge.update(0.6f);
    EXPECT_FALSE(bridge.advertShowing());
    EXPECT_TRUE(receiver_->answers.empty());  // answers arrive between frames, not inside a report
    engine_.frame(0.02f);
    EXPECT_EQ(receiver_->answers, Lines{"RewardBuyCar"});
    // Plenty of further time brings no second answer, so a request is answered once and the bare
    // "Reward" never was one.
    bridge.update(5);
    engine_.frame(0.02f);
    EXPECT_EQ(receiver_->answers.size(), 1u);
}

TEST_F(DesktopHost, TheLogsFolderIsMadeWhenItIsNotThereYet) {
    host::DesktopHostSettings settings = hostSettings();
    // Neither data nor velostra exists yet, so the bridge has to create more than one level of
    // folders.
    settings.reportLog = folder() / "data" / "velostra" / "host-reports.log";
    host::DesktopHostBridge bridge(engine_, settings);
    bridge.createObject("Bridge")->call("invoke", "Load1");
    ASSERT_EQ(logLines(settings.reportLog).size(), 1u);
    EXPECT_EQ(split(logLines(settings.reportLog)[0]).second, "Load1");
    EXPECT_TRUE(errors_.empty());
}

TEST_F(DesktopHost, AnUnwritableLogIsSaidOnceAndReportsGoOn) {
    host::DesktopHostSettings settings = hostSettings();
    // A regular file takes the place of the log's folder, so neither the folder nor the log in it
    // can be created.
    std::ofstream(folder() / "a file") << "not a folder";
    settings.reportLog = folder() / "a file" / "host-reports.log";
    host::DesktopHostBridge bridge(engine_, settings);
    auto object = bridge.createObject("Bridge");
    object->call("invoke", "RewardBuyCar");
    object->call("invoke", "GameOver");
    // Two reports failed to be written but one error is logged, and the advert request among them
    // is still answered below.
    EXPECT_EQ(errors_.size(), 1u);
    bridge.update(3);
    engine_.frame(0.02f);
    EXPECT_EQ(receiver_->answers, Lines{"RewardBuyCar"});
}

TEST_F(DesktopHost, TextsPostedFromAnotherThreadArriveInOrderOnTheGameThread) {
    host::HostInbox inbox;
    std::thread hostThread([&] {
        for (int i = 0; i < 50; ++i) inbox.post("HostMessageReceiver", "GetAndroidMsg", "Reward" + std::to_string(i));
    });
    // Joining first makes the check repeatable: the 50 texts are posted before delivery, and none
    // may reach the receiver from the posting thread.
    hostThread.join();
    EXPECT_TRUE(receiver_->answers.empty());
    inbox.deliverTo(engine_);
    engine_.frame(0.02f);
    ASSERT_EQ(receiver_->answers.size(), 50u);
    EXPECT_EQ(receiver_->answers.front(), "Reward0");
    EXPECT_EQ(receiver_->answers.back(), "Reward49");
}

// A host that answers nonstop from several threads while the game does not take its texts (a
// stalled frame) fills the inbox up to its limits; the rest is dropped and said in one line.
TEST_F(DesktopHost, AnInboxFullOfHostTextsDropsTheRestAndSaysHowMuchInOneLine) {
    host::HostInbox inbox;
    constexpr int threads = 4, eachSends = 2000;
    std::vector<std::thread> hosts;
    for (int t = 0; t < threads; ++t)
        hosts.emplace_back([&] {
            for (int i = 0; i < eachSends; ++i) inbox.post("HostMessageReceiver", "GetAndroidMsg", "RewardBuyCar");
        });
    for (std::thread& h : hosts) h.join();
    inbox.deliverTo(engine_);
    engine_.frame(0.02f);
    EXPECT_EQ(receiver_->answers.size(), host::HostInbox::maxWaitingTexts);
    // 4 x 2000 = 8000 texts are posted and 1024 may wait, so 6976 are dropped. The count limit is
    // met first, since 1024 texts of 44 bytes take 45056 bytes, far below the byte limit.
    const std::size_t dropped = threads * eachSends - host::HostInbox::maxWaitingTexts;
    // A text's size includes the names it is addressed with: 19 + 13 + 12 = 44 bytes.
    const std::size_t textBytes = std::string("HostMessageReceiver" "GetAndroidMsg" "RewardBuyCar").size();
    ASSERT_EQ(errors_.size(), 1u) << "one line, not one a text";
    EXPECT_EQ(errors_[0], "the host sent more than the game takes between two frames: " + std::to_string(dropped) +
                              " texts (" + std::to_string(dropped * textBytes) +
                              " bytes) dropped; at most 1024 texts or 1048576 bytes wait at a time");

    // Delivery must free the space and clear the tally of dropped texts, or this round would lose
    // the text or log a second error.
    inbox.post("HostMessageReceiver", "GetAndroidMsg", "after");
    inbox.deliverTo(engine_);
    engine_.frame(0.02f);
    EXPECT_EQ(receiver_->answers.back(), "after") << "room again once delivered";
    EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(DesktopHost, TheInboxHoldsAtMostItsBytes) {
    host::HostInbox inbox;
    // The two names add 32 bytes, so a text counts 16384 - 64 + 32 = 16352 bytes and stays within
    // the limit for a single one.
    const std::string text(host::HostInbox::maxTextBytes - 64, 'x');
    int accepted = 0;
    for (int i = 0; i < 100; ++i)
        accepted += inbox.post("HostMessageReceiver", "GetAndroidMsg", text) == host::HostInbox::Posted::Accepted;
    // 1048576 / 16384 = 64 texts fit: they take 1046528 bytes, and a 65th would pass the limit.
    // The other 36 are dropped, well before 1024 texts are waiting.
    EXPECT_EQ(accepted, static_cast<int>(host::HostInbox::maxWaitingBytes / host::HostInbox::maxTextBytes));
    // The error about dropped texts is logged by deliverTo() itself, so no engine frame is needed
    // before reading it.
    inbox.deliverTo(engine_);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(std::to_string(100 - accepted) + " texts ("), std::string::npos) << errors_[0];
}

TEST_F(DesktopHost, AHostTextAboveItsLimitIsRefusedWithAShortError) {
    host::HostInbox inbox;
    const std::string huge(10 << 20, 'x');
    EXPECT_EQ(inbox.post("HostMessageReceiver", "GetAndroidMsg", huge), host::HostInbox::Posted::TooLarge);
    // The text alone is exactly at the limit; the 32 bytes of names push it over.
    EXPECT_EQ(inbox.post("HostMessageReceiver", "GetAndroidMsg", std::string(host::HostInbox::maxTextBytes, 'y')),
              host::HostInbox::Posted::TooLarge)
        << "the object's and the method's names count too";
    // Refused texts must take up no room and must not block a later one of normal size.
    EXPECT_EQ(inbox.post("HostMessageReceiver", "GetAndroidMsg", "RewardBuyCar"), host::HostInbox::Posted::Accepted);
    inbox.deliverTo(engine_);
    engine_.frame(0.02f);
    EXPECT_EQ(receiver_->answers, Lines{"RewardBuyCar"});
    ASSERT_EQ(errors_.size(), 1u);
    // Both refusals share one line that gives sizes and not the text itself. The largest is 10 x
    // 1048576 + 32 = 10485792 bytes, names included.
    EXPECT_EQ(errors_[0], "2 host texts refused: a text may have 16384 bytes, the largest had at least 10485792");
}

}  // namespace
