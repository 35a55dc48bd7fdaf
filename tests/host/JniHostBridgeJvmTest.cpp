/*
 * Sends texts through a real Java VM and back, and checks what reaches the game, what is logged
 * and what is refused. A call on a host object enters Java, and the Java side answers by
 * addressing a method of the scene object "Echo". The answer waits in the bridge until
 * deliverAnswers hands it to the engine, and the next engine frame runs it on EchoLog. Tests
 * therefore call first, run a frame next, and only then compare the recorded texts and log lines.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "JvmFixture.hpp"
#include "engine/Engine.hpp"
#include "engine/TemporaryFolder.hpp"
#include "engine/Utf8.hpp"
#include "host/HostInbox.hpp"
#include "host/jni/JniHostBridge.hpp"

namespace {

using jvmtest::Lines;

/// The scene object the test hosts answer to: what arrived, and on which thread.
class EchoLog : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void heard(const std::string& text) {
        texts.push_back(text);
        // Kept in step with texts, so a test can tell which thread ran each answer.
        threads.push_back(std::this_thread::get_id());
    }
    void codePoints(const std::string& text) { javaCodePoints.push_back(text); }
    Lines texts, javaCodePoints;
    std::vector<std::thread::id> threads;
};
// Java addresses these methods by the strings given here, so renaming one breaks the answers
// without a compile error.
const engine::ComponentType EchoLog::Type = engine::ComponentType::of<EchoLog>(
    "EchoLog", {engine::Method("heard", &EchoLog::heard), engine::Method("codePoints", &EchoLog::codePoints)});

/// The code points of UTF-8 text in hex, as Java's Integer.toHexString writes them.
std::string hexCodePoints(std::string_view text) {
    std::string out;
    char digits[16];
    // No increment here: nextCodepoint moves position past the character it reads. "é ß" gives "e9
    // 20 df", a NUL inside the text gives "0", and empty text gives an empty string.
    for (std::size_t position = 0; position < text.size();) {
        std::snprintf(digits, sizeof digits, "%x", static_cast<unsigned>(engine::nextCodepoint(text, position)));
        out += (out.empty() ? "" : " ") + std::string(digits);
    }
    return out;
}

// The bridge takes its classes at construction, so one left out is refused for that reason alone.
// NoSuchHost is listed although it cannot be loaded, so that the loading failure is what gets
// reported.
const std::vector<std::string> testHosts{
    "com.velostra.test.EchoHost", "com.velostra.test.ThrowingHost", "com.velostra.test.HostWithoutInvoke",
    "com.velostra.test.HostWithoutPlainConstructor", "com.velostra.test.NoSuchHost"};

// Engine, bridge and log lists are new for each test, but the Java VM is shared by the whole
// process. An exception left pending would carry over into the next test.
class JniHost : public testing::Test {
protected:
    JniHost() : engine_(settings()), bridge_(engine_, jvmtest::testVm(), testHosts) {
        // Set after the bridge is built, so lines logged during its construction are not
        // collected. Every level other than Error lands in debugs_.
        engine_.log().setSink([this](engine::Log::Level level, std::string_view text) {
            (level == engine::Log::Level::Error ? errors_ : debugs_).emplace_back(text);
        });
        echo_ = &engine_.createObject("Echo").addComponent<EchoLog>();
    }
    engine::EngineSettings settings() const {
        engine::EngineSettings s;
        s.assetRoot = folder_.path() / "assets";
        s.preferencesFile = folder_.path() / "preferences.json";
        return s;
    }
    /// One frame with the answers received so far.
    void frame() {
        // Must come before the engine's frame: answers handed over after it would wait for the
        // next one.
        bridge_.deliverAnswers();
        engine_.frame(0.02f);
    }
    std::unique_ptr<engine::HostObject> echoHost() {
        auto object = bridge_.createObject("com.velostra.test.EchoHost");
        EXPECT_TRUE(object) << (debugs_.empty() ? "" : debugs_.back());
        return object;
    }
    bool exceptionPending() { return jvmtest::testEnv().ExceptionCheck(); }

    // Declared before engine_ because settings() reads this path while engine_ is being
    // initialised; the folder also outlives the engine and the bridge.
    engine::TemporaryFolder folder_{"velostra-jni"};
    engine::Engine engine_;
    host::JniHostBridge bridge_;
    EchoLog* echo_ = nullptr;
    Lines errors_, debugs_;
};

TEST_F(JniHost, EveryReportReachesJavaLetterForLetter) {
    ASSERT_TRUE(bridge_.receivesAnswers()) << (errors_.empty() ? "" : errors_.back());
    // The text with a NUL needs its explicit length, 3 + 1 + 6 = 10; built from the bare literal
    // it would end at "nul".
    const Lines texts{"LoadMainScene",
                      "Openmain manue",
                      "参数异常或未注册Action:RewardBuyCar",
                      "Click车🚗",  // U+1F697: one character to Java's code points, two UTF-16 units
                      "é ß © ½",
                      "two\nlines \"quoted\" back\\slash\ttab",
                      std::string("nul\0inside", 10),
                      ""};
    const auto host = echoHost();
    ASSERT_TRUE(host);
    // All calls go out before a single frame, so the comparison also covers the order of waiting
    // answers.
    for (const std::string& text : texts) host->call("invoke", text);
    frame();
    EXPECT_EQ(echo_->texts, texts);
    ASSERT_EQ(echo_->javaCodePoints.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(echo_->javaCodePoints[i], hexCodePoints(texts[i])) << texts[i];
    // Written out by hand so the check does not rest on hexCodePoints alone. A car split into its
    // two UTF-16 units would show as "d83d de97" in place of "1f697".
    EXPECT_EQ(echo_->javaCodePoints[3], "43 6c 69 63 6b 8f66 1f697");
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(JniHost, AClassThatCannotBeMadeGivesNoObjectAndTheVmPlaysOn) {
    struct Case {
        const char* className;
        const char* why;
    };
    const Case cases[] = {
        {"com.velostra.test.NoSuchHost", "the class cannot be loaded: java.lang.NoClassDefFoundError: com/velostra/test/NoSuchHost"},
        {"com.velostra.test.ThrowingHost", "its constructor threw java.lang.IllegalStateException: no shell here"},
        {"com.velostra.test.HostWithoutInvoke", "the class has no method invoke(String): java.lang.NoSuchMethodError"},
        {"com.velostra.test.HostWithoutPlainConstructor",
         "the class has no constructor without arguments: java.lang.NoSuchMethodError"},
        {"com.velostra.test.Unlisted", "the class was not looked up when the host bridge was made"},
    };
    // Clearing first makes the count of one line apply to this class alone.
    for (const Case& c : cases) {
        debugs_.clear();
        EXPECT_FALSE(bridge_.createObject(c.className)) << c.className;
        // The VM's own words may go on after the reason.
        ASSERT_EQ(debugs_.size(), 1u) << c.className;
        EXPECT_TRUE(debugs_[0].starts_with("no host object of " + std::string(c.className) + ": " + c.why)) << debugs_[0];
        EXPECT_FALSE(exceptionPending()) << c.className;
    }
    const auto host = echoHost();
    ASSERT_TRUE(host);
    host->call("invoke", "still here");
    frame();
    EXPECT_EQ(echo_->texts, Lines{"still here"});
}

TEST_F(JniHost, WhatACallThrowsIsLoggedAndNothingIsLeftPending) {
    const auto host = echoHost();
    ASSERT_TRUE(host);
    // EchoHost throws the words after "throw:" as its exception's message.
    host->call("invoke", "throw:no advert today");
    EXPECT_FALSE(exceptionPending());
    // Called twice because each missed call must be logged, not just the first for a method.
    host->call("showAdvert", "RewardBuyCar");
    host->call("showAdvert", "RewardBuyCar");
    EXPECT_FALSE(exceptionPending());
    host->call("invoke", "after");
    frame();
    const std::string prefix = "the host object com.velostra.test.EchoHost missed a call of ";
    EXPECT_EQ(errors_, (Lines{prefix + "\"invoke\": it threw java.lang.IllegalStateException: no advert today",
                              prefix + "\"showAdvert\": its class has no method showAdvert(String)",
                              prefix + "\"showAdvert\": its class has no method showAdvert(String)"}));
    EXPECT_EQ(echo_->texts, Lines{"after"});
}

TEST_F(JniHost, AnAnswerFromAnotherJavaThreadRunsOnTheGameThreadBetweenFrames) {
    const auto host = echoHost();
    ASSERT_TRUE(host);
    host->call("invoke", "later:RewardBuyCar");

    JNIEnv& env = jvmtest::testEnv();
    const host::LocalRef<jclass> echoClass(env, env.FindClass("com/velostra/test/EchoHost"));
    const jmethodID await = env.GetStaticMethodID(echoClass.get(), "awaitLaterAnswer", "(J)Z");
    // The braces matter: the argument passes through C varargs, and the signature's J expects 64
    // bits where a plain 5000 would pass an int.
    const bool sent = env.CallStaticBooleanMethod(echoClass.get(), await, jlong{5000});
    // Checked before sent is used, since a JNI call that ended in an exception has no meaningful
    // result.
    ASSERT_EQ(host::takeJavaException(env), "");
    ASSERT_TRUE(sent) << "the Java thread sent nothing";

    engine_.frame(0.02f);
    EXPECT_TRUE(echo_->texts.empty()) << "an answer must wait for the bridge to hand it on";
    bridge_.deliverAnswers();
    EXPECT_TRUE(echo_->texts.empty()) << "an answer runs in a frame, not when handed on";
    engine_.frame(0.02f);
    EXPECT_EQ(echo_->texts, Lines{"RewardBuyCar"});
    EXPECT_EQ(echo_->threads, std::vector{std::this_thread::get_id()});
}

TEST_F(JniHost, AGoneBridgeHearsNoMore) {
    const auto host = echoHost();
    EXPECT_TRUE(jvmtest::gameListens());
    std::unique_ptr<engine::HostObject> outliving;
    {
        // The newest bridge takes over the listening. When it goes, the older bridge_ does not get
        // it back, so answers to objects made by either are dropped.
        host::JniHostBridge another(engine_, jvmtest::testVm(), {"com.velostra.test.EchoHost"});
        EXPECT_TRUE(jvmtest::gameListens());
        outliving = another.createObject("com.velostra.test.EchoHost");
        ASSERT_TRUE(outliving);
    }
    EXPECT_FALSE(jvmtest::gameListens()) << "the last bridge made was the one that listened";
    host->call("invoke", "unheard");
    // Had this call still reached Java, the throw would have been logged, so an empty errors_
    // shows that it did nothing.
    outliving->call("invoke", "throw:never called");
    outliving.reset();
    frame();
    // Only texts is checked, because gameListens sends its own probe to codePoints.
    EXPECT_TRUE(echo_->texts.empty());
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// Four Java threads answering nonstop while the game takes nothing: the inbox keeps its limit,
// the rest is refused to the sender and said once in the game's log.
TEST_F(JniHost, AHostThatAnswersNonstopFillsTheInboxOnlyToItsLimit) {
    JNIEnv& env = jvmtest::testEnv();
    const host::LocalRef<jclass> flood(env, env.FindClass("com/velostra/test/FloodHost"));
    ASSERT_TRUE(flood) << host::takeJavaException(env);
    const jmethodID send = env.GetStaticMethodID(flood.get(), "flood", "(II)I");
    // Four threads try 5000 texts each, 20000 in all. Nothing is taken out before frame(), so the
    // number accepted is the same however the threads interleave.
    const jint taken = env.CallStaticIntMethod(flood.get(), send, jint{4}, jint{5000});
    ASSERT_EQ(host::takeJavaException(env), "");
    EXPECT_EQ(taken, static_cast<jint>(host::HostInbox::maxWaitingTexts)) << "send says false for the rest";
    frame();
    EXPECT_EQ(echo_->texts.size(), host::HostInbox::maxWaitingTexts);
    ASSERT_EQ(errors_.size(), 1u);
    // If the limit were 1000, the single line would have to report 19000 texts.
    EXPECT_NE(errors_[0].find(std::to_string(20000 - taken) + " texts ("), std::string::npos) << errors_[0];
}

TEST_F(JniHost, AHostTextAboveItsLimitIsRefusedBeforeItIsCopied) {
    JNIEnv& env = jvmtest::testEnv();
    const host::LocalRef<jclass> flood(env, env.FindClass("com/velostra/test/FloodHost"));
    ASSERT_TRUE(flood) << host::takeJavaException(env);
    const jmethodID sendHuge = env.GetStaticMethodID(flood.get(), "sendHuge", "(I)Ljava/lang/String;");
    // The Java side returns the refusal's message as a string, so no exception is left for
    // takeJavaException to find.
    const host::LocalRef<jstring> thrown(
        env, static_cast<jstring>(env.CallStaticObjectMethod(flood.get(), sendHuge, jint{50'000'000})));
    ASSERT_EQ(host::takeJavaException(env), "");
    // Each UTF-16 unit needs at least one byte in UTF-8, so a string's length already gives a
    // lower bound, hence "at least".
    EXPECT_EQ(host::utf8OfJava(env, thrown.get()),
              "a text for the game may have 16384 bytes; this one has at least 50000009");
    frame();
    EXPECT_TRUE(echo_->texts.empty());
    EXPECT_EQ(errors_, Lines{"1 host texts refused: a text may have 16384 bytes, the largest had at least 50000009"});
}

}  // namespace
