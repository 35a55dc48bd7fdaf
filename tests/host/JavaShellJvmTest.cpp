/*
 * Plays the real game against a Java host application in a JVM, from a click in the garage to the
 * unlock stored in the preferences. Reports leave through bridge_; answers come back on the host's
 * own threads and enter the game when frame() delivers them, just before the engine's frame. Tests
 * steer the host with console() commands and wait with framesUntil(), because the host works in
 * real time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "JvmFixture.hpp"
#include "engine/Engine.hpp"
#include "engine/Preferences.hpp"
#include "engine/TemporaryFolder.hpp"
#include "engine/ui/Button.hpp"
#include "game/GameSetup.hpp"
#include "game/bridge/SendMsgAndroidUtil.hpp"
#include "host/jni/JniHostBridge.hpp"

namespace {

using jvmtest::Lines;
using namespace std::chrono_literals;

constexpr const char* lockedCar = "PlayerCar3(Clone)Owned";  // the garage's second car, 25000 to buy

/// The real game on its real assets, reporting to the desktop's Java host application.
class JavaShell : public testing::Test {
protected:
    explicit JavaShell(std::vector<std::string> hostClasses = {std::string(game::SendMsgAndroidUtil::JavaClassStr)})
        : engine_(settings()), bridge_(engine_, jvmtest::testVm(), hostClasses) {
        game::setUpGame(engine_);
        engine_.setHostBridge(&bridge_);
        auto& preferences = engine_.preferences();
        preferences.setInt("firstRun", 1);
        preferences.setInt("musickey", 1);
        // With no money the 25000 car cannot be paid for, so an unlock has to come from an
        // advert's answer.
        preferences.setInt("Currency", 0);
    }
    // bridge_ is declared after engine_ and so destroyed first; the engine must let go of its
    // pointer before that.
    ~JavaShell() override { engine_.setHostBridge(nullptr); }

    engine::EngineSettings settings() {
        engine::EngineSettings s;
        s.assetRoot = VELOSTRA_ASSET_ROOT;
        s.preferencesFile = folder_.path() / "preferences.json";
        s.logSink = [this](engine::Log::Level level, std::string_view text) {
            (level == engine::Log::Level::Error ? errors_ : debugs_).emplace_back(text);
        };
        return s;
    }
    // Delivering first lets the game act on an answer within the same frame.
    void frame() {
        bridge_.deliverAnswers();
        engine_.frame(1.0f / 60);
    }
    void click(const std::string& path) {
        engine::Object* object = engine_.findPath(path);
        ASSERT_TRUE(object) << path;
        auto* button = static_cast<engine::Button*>(object->getComponent(engine::Button::Type));
        // click() is called directly and not through pointer input, so a hidden or disabled button
        // has to be ruled out here.
        ASSERT_TRUE(button && button->isActiveAndEnabled()) << path;
        button->click();
    }
    /// The garage on show with the car that costs more than the player has.
    void openGarageOnTheLockedCar() {
        ASSERT_TRUE(engine_.loadSceneNow(0));
        frame();
        click("main manue/play button");
        frame();
        click("car selection/next car");
        frame();
    }
    /// Frames until `done`, for at most `wait` of wall time: the host answers on its own threads.
    bool framesUntil(const std::function<bool()>& done, std::chrono::milliseconds wait = 5s) {
        // Limits wall time, not game time: with 5 ms sleeps, 5 s allow at most 1000 frames, about
        // 16.7 s of play at 1/60 s each. The last done() also counts a condition met by the final
        // frame.
        const auto end = std::chrono::steady_clock::now() + wait;
        while (!done() && std::chrono::steady_clock::now() < end) {
            frame();
            std::this_thread::sleep_for(5ms);
        }
        return done();
    }
    bool owned() { return engine_.preferences().getInt(lockedCar) == 1; }
    // Sends a command to the instance the Java class shares. Its settings may outlast a test, so a
    // test that depends on the advert mode sets it first.
    static void console(std::string_view line) {
        JNIEnv& env = jvmtest::testEnv();
        const host::LocalRef<jclass> consoleClass(env, env.FindClass("com/velostra/shell/HostConsole"));
        ASSERT_TRUE(consoleClass);
        const jmethodID shared = env.GetStaticMethodID(consoleClass.get(), "shared", "()Lcom/velostra/shell/HostConsole;");
        const jmethodID command = env.GetMethodID(consoleClass.get(), "command", "(Ljava/lang/String;)V");
        const host::LocalRef<jobject> instance(env, env.CallStaticObjectMethod(consoleClass.get(), shared));
        // A pending Java exception must be cleared before more JNI calls are made; an empty text
        // means there was none.
        ASSERT_EQ(host::takeJavaException(env), "");
        const host::LocalRef<jstring> text(env, host::newJavaString(env, line));
        env.CallVoidMethod(instance.get(), command, text.get());
        EXPECT_EQ(host::takeJavaException(env), "") << line;
    }
    bool logged(const Lines& lines, const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // The folder and both lists come before engine_, because settings() uses the folder's path and
    // the log sink may write to the lists while the engine is being built.
    engine::TemporaryFolder folder_{"velostra-java-shell"};
    Lines errors_, debugs_;
    engine::Engine engine_;
    host::JniHostBridge bridge_;
};

TEST_F(JavaShell, AnAdvertAnsweredByTheJavaHostUnlocksTheCarAndSavesIt) {
    console("auto 0.05");
    openGarageOnTheLockedCar();
    // Started before the click so that the host's first line is caught. The capture redirects the
    // process's output itself, which takes in what the JVM prints.
    testing::internal::CaptureStdout();
    click("car selection/buy button");
    const bool unlocked = framesUntil([&] { return owned(); });
    // Ends the capture before the assertion, which could otherwise leave the test with output
    // still redirected.
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(unlocked) << "the host printed:\n" << printed;

    EXPECT_TRUE(logged(debugs_, "有参奖励发放!"));
    EXPECT_NE(printed.find("[host] report RewardBuyCar\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("[host] answers GetAndroidMsg RewardBuyCar\n"), std::string::npos) << printed;
    engine::Log quiet([](engine::Log::Level, std::string_view) {});
    // The running game holds its file; a copy shows what it saved.
    const std::filesystem::path copy = engine_.preferences().path().string() + "-saved.json";
    std::filesystem::copy_file(engine_.preferences().path(), copy);
    const engine::Preferences saved(copy, quiet);
    EXPECT_EQ(saved.getInt(lockedCar), 1) << "the unlock must be saved";
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(JavaShell, TheConsoleAnswersAdvertsWhenToldAndGrantsCustomRewards) {
    console("auto off");
    openGarageOnTheLockedCar();
    click("car selection/buy button");
    // The condition is never true, so this plays on for the full 200 ms, giving an unwanted answer
    // time to arrive.
    framesUntil([] { return false; }, 200ms);
    EXPECT_FALSE(owned()) << "an advert waits for its answer";
    console("watch");
    EXPECT_TRUE(framesUntil([&] { return owned(); }));

    // The 25 at the end of the reward's text must come out as the number in the game's log.
    console("reward coinm25");
    EXPECT_TRUE(framesUntil([&] { return logged(debugs_, "自定义:25"); }));
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

/// A host class the bridge was not made for: the game's sender cannot make its object.
class JavaShellWithoutHostClass : public JavaShell {
protected:
    // The empty list replaces the default host class; the rest of the set-up is the same.
    JavaShellWithoutHostClass() : JavaShell({}) {}
};

TEST_F(JavaShellWithoutHostClass, TheGameLogsTheFailureAndPlaysOn) {
    openGarageOnTheLockedCar();
    // Compares the whole list, so the failure must be logged once and no other error may join it.
    EXPECT_EQ(errors_, Lines{"JavaObject异常"});
    click("car selection/buy button");
    frame();
    EXPECT_FALSE(owned());
    EXPECT_TRUE(engine_.findPath("car selection")->activeInHierarchy());
}

}  // namespace
