/*
 * Checks the two directions of the bridge between game and host. Going out, a SendMsgAndroidUtil
 * turns button calls into texts that a RecordingHost collects; coming back, a ReciveAndroidMsgUtil
 * takes the host's answers and runs the callback registered under the same text. The callbacks
 * wait in the sender's actDict, a RewardCallbacks, until they are answered or their owner or
 * sender is gone. The later tests load scenes from disk to check that one receiver stays reachable
 * by name across loads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/SceneLoader.hpp"
#include "game/bridge/ReciveAndroidMsgUtil.hpp"
#include "game/bridge/RewardCallbacks.hpp"
#include "game/bridge/SendMsgAndroidUtil.hpp"
#include "tests/game/GameTestEngine.hpp"

namespace {

using game::CallbackOwner;
using game::ReciveAndroidMsgUtil;
using game::RewardCallbacks;
using game::SendMsgAndroidUtil;
using gametest::GameTestEngine;
using gametest::RecordingHost;

/// A component that asks for adverts the way the garage does, owning its callbacks.
class AdvertClient : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    // The callback captures this, so it must not outlive the component. Passing callbacks as its
    // owner ties the registration to this object's lifetime. The counter behind unlocks belongs to
    // the caller and has to live until the answer arrives.
    void requestCarAdvert(int* unlocks) {
        SendMsgAndroidUtil::Instance(engine())->ClickWatchAdBtn("BuyCar", [this, unlocks] {
            ++*unlocks;
            ++ownUnlocks;
        }, callbacks);
    }

    int ownUnlocks = 0;
    // Destroyed together with the component, which is what makes a waiting callback void.
    CallbackOwner callbacks;
};
const engine::ComponentType AdvertClient::Type = engine::ComponentType::of<AdvertClient>("AdvertClient");

/// A scene with one sender, reporting to a recording host.
class SenderTest : public testing::Test {
protected:
    // The engine is given a pointer to the fixture's host. Host is declared before world for that
    // reason: members are destroyed in reverse order, so the engine goes first and never holds a
    // pointer to a dead host.
    void SetUp() override { engine().setHostBridge(&host); }

    engine::Engine& engine() { return world.engine(); }
    SendMsgAndroidUtil& addSender(const std::string& objectName = "host bridge") {
        return engine().createObject(objectName).addComponent<SendMsgAndroidUtil>();
    }
    // The object carries the fixed name by which the host addresses the receiver; under another
    // name a scene with it would not load, as ReceiverPlacementTest shows.
    ReciveAndroidMsgUtil& addReceiver() {
        return engine().createObject(std::string(ReciveAndroidMsgUtil::ObjectName)).addComponent<ReciveAndroidMsgUtil>();
    }
    // Needs an active sender in the engine, since Instance returns null without one and the result
    // is dereferenced here. The lookup also has an effect: it is the moment when the host object
    // is requested.
    SendMsgAndroidUtil& sender() { return *SendMsgAndroidUtil::Instance(engine()); }

    RecordingHost host;
    GameTestEngine world;
};

// One call on the sender and the exact text the host must receive for it. The call field only
// labels a failure.
struct ReportCase {
    const char* call;
    std::function<void(SendMsgAndroidUtil&)> send;
    const char* text;
};

// The host sees nothing but the text, so spellings such as "main manue" or "CancleBtn" are part of
// what is checked. Most texts are a fixed prefix joined to the argument: "OptionsMenu" with false
// gives "CloseOptionsMenu", and "Level02" gives "ClickLevel02" with its zero kept. Two different
// calls may share a text, as ClickPauseBtn(false) and ClickContinueGameBtn do.
TEST_F(SenderTest, EveryReportSendsItsTextLetterForLetterThroughInvoke) {
    const std::vector<ReportCase> cases = {
        {"ClickOpenUIBtn main manue open", [](auto& s) { s.ClickOpenUIBtn("main manue", true); }, "Openmain manue"},
        {"ClickOpenUIBtn Options open", [](auto& s) { s.ClickOpenUIBtn("Options", true); }, "OpenOptions"},
        {"ClickOpenUIBtn Slider open", [](auto& s) { s.ClickOpenUIBtn("Slider", true); }, "OpenSlider"},
        {"ClickOpenUIBtn MainMenu open", [](auto& s) { s.ClickOpenUIBtn("MainMenu", true); }, "OpenMainMenu"},
        {"ClickOpenUIBtn OptionsMenu open", [](auto& s) { s.ClickOpenUIBtn("OptionsMenu", true); }, "OpenOptionsMenu"},
        {"ClickOpenUIBtn OptionsMenu close", [](auto& s) { s.ClickOpenUIBtn("OptionsMenu", false); }, "CloseOptionsMenu"},
        {"ClickOpenUIBtn GameWinn open", [](auto& s) { s.ClickOpenUIBtn("GameWinn", true); }, "OpenGameWinn"},
        {"ClickOpenUIBtn GameOver open", [](auto& s) { s.ClickOpenUIBtn("GameOver", true); }, "OpenGameOver"},
        {"ClickOpenUIBtn ammoUpgrade open", [](auto& s) { s.ClickOpenUIBtn("ammoUpgrade", true); }, "OpenammoUpgrade"},
        {"ClickOpenUIBtn ammoUpgrade close", [](auto& s) { s.ClickOpenUIBtn("ammoUpgrade", false); }, "CloseammoUpgrade"},
        {"ClickOpenSettingBtn open", [](auto& s) { s.ClickOpenSettingBtn(true); }, "OpenSetting"},
        {"ClickOpenSettingBtn close", [](auto& s) { s.ClickOpenSettingBtn(false); }, "CloseSetting"},
        {"ClickStartGameBtn", [](auto& s) { s.ClickStartGameBtn(); }, "StartGame"},
        {"ClickPauseBtn paused", [](auto& s) { s.ClickPauseBtn(true); }, "PauseGame"},
        {"ClickPauseBtn resumed", [](auto& s) { s.ClickPauseBtn(false); }, "ContinueGame"},
        {"ClickContinueGameBtn", [](auto& s) { s.ClickContinueGameBtn(); }, "ContinueGame"},
        {"ClickQuitCurrentGameBtn", [](auto& s) { s.ClickQuitCurrentGameBtn(); }, "QuitCurrentGame"},
        {"GameOver", [](auto& s) { s.GameOver(); }, "GameOver"},
        {"ClickRestartGameBtn", [](auto& s) { s.ClickRestartGameBtn(); }, "RestartGame"},
        {"ClickExitGameBtn", [](auto& s) { s.ClickExitGameBtn(); }, "ExitGame"},
        {"ClickReturnBtn", [](auto& s) { s.ClickReturnBtn(); }, "ReturnBtn"},
        {"ClickHomeBtn", [](auto& s) { s.ClickHomeBtn(); }, "HomeBtn"},
        {"ClickBgMusicBtn open", [](auto& s) { s.ClickBgMusicBtn(true); }, "OpenBgMusic"},
        {"ClickBgMusicBtn close", [](auto& s) { s.ClickBgMusicBtn(false); }, "CloseBgMusic"},
        {"ClickAudioBtn open", [](auto& s) { s.ClickAudioBtn(true); }, "OpenAudio"},
        {"ClickAudioBtn close", [](auto& s) { s.ClickAudioBtn(false); }, "CloseAudio"},
        {"ClickVibrateBtn open", [](auto& s) { s.ClickVibrateBtn(true); }, "OpenVibrate"},
        {"ClickVibrateBtn close", [](auto& s) { s.ClickVibrateBtn(false); }, "CloseVibrate"},
        {"ClickRankBtn open", [](auto& s) { s.ClickRankBtn(true); }, "OpenRank"},
        {"ClickRankBtn close", [](auto& s) { s.ClickRankBtn(false); }, "CloseRank"},
        {"ClickOpenSkinBtn open", [](auto& s) { s.ClickOpenSkinBtn(true); }, "OpenSelectSkin"},
        {"ClickOpenSkinBtn close", [](auto& s) { s.ClickOpenSkinBtn(false); }, "CloseSelectSkin"},
        {"ClickSelectBtn Level1", [](auto& s) { s.ClickSelectBtn("Level1"); }, "ClickLevel1"},
        {"ClickSelectBtn Level02", [](auto& s) { s.ClickSelectBtn("Level02"); }, "ClickLevel02"},
        {"ClickSelectBtn Level10", [](auto& s) { s.ClickSelectBtn("Level10"); }, "ClickLevel10"},
        {"ClickSelectBtn PositiveCarIndex", [](auto& s) { s.ClickSelectBtn("PositiveCarIndex"); }, "ClickPositiveCarIndex"},
        {"ClickSelectBtn NegativeCarIndex", [](auto& s) { s.ClickSelectBtn("NegativeCarIndex"); }, "ClickNegativeCarIndex"},
        {"ClickSelectBtn backtomainmanu", [](auto& s) { s.ClickSelectBtn("backtomainmanu"); }, "Clickbacktomainmanu"},
        {"ClickSelectBtn buttonPressed", [](auto& s) { s.ClickSelectBtn("buttonPressed"); }, "ClickbuttonPressed"},
        {"ClickSelectBtn OnPaused", [](auto& s) { s.ClickSelectBtn("OnPaused"); }, "ClickOnPaused"},
        {"ClickSelectBtn RestartGame", [](auto& s) { s.ClickSelectBtn("RestartGame"); }, "ClickRestartGame"},
        {"ClickSelectBtn choseAnotherLevel", [](auto& s) { s.ClickSelectBtn("choseAnotherLevel"); }, "ClickchoseAnotherLevel"},
        {"ClickConfirmBtn", [](auto& s) { s.ClickConfirmBtn(); }, "ConfirmBtn"},
        {"ClickCancleBtn", [](auto& s) { s.ClickCancleBtn(); }, "CancleBtn"},
        {"ClickBuyBtn", [](auto& s) { s.ClickBuyBtn(); }, "BuyBtn"},
        {"ClickStoreBtn", [](auto& s) { s.ClickStoreBtn(); }, "StoreBtn"},
        {"ClickSkillUpBtn Armor", [](auto& s) { s.ClickSkillUpBtn("Armor"); }, "SkillUpArmor"},
        {"ClickUseSkillBtn", [](auto& s) { s.ClickUseSkillBtn(); }, "UseSkillBtn"},
        {"ClickWatchAdBtn BuyCar", [](auto& s) { s.ClickWatchAdBtn("BuyCar", [] {}); }, "RewardBuyCar"},
        {"LoadScene MainScene", [](auto& s) { s.LoadScene("MainScene"); }, "LoadMainScene"},
        {"LoadScene of gameplay scene 3", [](auto& s) { s.LoadScene("3"); }, "Load3"},
    };
    addSender();
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.call);
        // Cleared for each case, so the comparisons below also prove that one call sends exactly
        // one report through one method call.
        host.reports.clear();
        host.methods.clear();
        c.send(sender());
        EXPECT_EQ(host.reports, std::vector<std::string>{c.text});
        EXPECT_EQ(host.methods, std::vector<std::string>{"invoke"});
    }
    EXPECT_TRUE(world.errors.empty());
}

// A report called by its name, with the single argument a button can carry: a bool, a text, or
// nothing when the braces are empty.
struct NamedCase {
    const char* method;
    engine::Argument argument;
    const char* text;
};

// Goes through the type's method table instead of calling C++ directly. A method that exists but
// is not registered under its name passes the test above and fails here.
TEST_F(SenderTest, ButtonsReachTheReportsByName) {
    const std::vector<NamedCase> cases = {
        {"ClickOpenSettingBtn", true, "OpenSetting"},      {"ClickStartGameBtn", {}, "StartGame"},
        {"ClickPauseBtn", false, "ContinueGame"},          {"ClickContinueGameBtn", {}, "ContinueGame"},
        {"ClickQuitCurrentGameBtn", {}, "QuitCurrentGame"}, {"GameOver", {}, "GameOver"},
        {"ClickRestartGameBtn", {}, "RestartGame"},        {"ClickExitGameBtn", {}, "ExitGame"},
        {"ClickReturnBtn", {}, "ReturnBtn"},               {"ClickHomeBtn", {}, "HomeBtn"},
        {"ClickBgMusicBtn", true, "OpenBgMusic"},          {"ClickAudioBtn", false, "CloseAudio"},
        {"ClickVibrateBtn", true, "OpenVibrate"},          {"ClickRankBtn", false, "CloseRank"},
        {"ClickOpenSkinBtn", true, "OpenSelectSkin"},      {"ClickSelectBtn", std::string("Level05"), "ClickLevel05"},
        {"ClickConfirmBtn", {}, "ConfirmBtn"},             {"ClickCancleBtn", {}, "CancleBtn"},
        {"ClickBuyBtn", {}, "BuyBtn"},                     {"ClickStoreBtn", {}, "StoreBtn"},
        {"ClickSkillUpBtn", std::string("Speed"), "SkillUpSpeed"}, {"ClickUseSkillBtn", {}, "UseSkillBtn"},
        {"LoadScene", std::string("MainScene"), "LoadMainScene"},
    };
    addSender();
    for (const NamedCase& c : cases) {
        SCOPED_TRACE(c.method);
        host.reports.clear();
        const engine::Method* method = SendMsgAndroidUtil::Type.findMethod(c.method);
        // Has to be an ASSERT, as the pointer is dereferenced on the next line.
        ASSERT_NE(method, nullptr);
        method->invoke(sender(), c.argument);
        EXPECT_EQ(host.reports, std::vector<std::string>{c.text});
    }
}

// Adding the component requests nothing. The first sender() lookup does, and the two later lookups
// find the host object already made, so a single class name is recorded for three reports.
TEST_F(SenderTest, TheFirstReportCreatesTheHostObjectAndLaterOnesReuseIt) {
    addSender();
    EXPECT_TRUE(host.requestedClasses.empty()) << "nothing is made before the first report";
    sender().ClickStartGameBtn();
    sender().ClickHomeBtn();
    sender().ClickSelectBtn("Level1");
    EXPECT_EQ(host.requestedClasses, std::vector<std::string>{std::string(SendMsgAndroidUtil::JavaClassStr)});
    EXPECT_EQ(host.reports, (std::vector<std::string>{"StartGame", "HomeBtn", "ClickLevel1"}));
}

TEST_F(SenderTest, ANewSenderAfterTheOldOneIsDestroyedMakesANewHostObject) {
    SendMsgAndroidUtil& first = addSender("first bridge");
    sender().ClickStartGameBtn();
    // The object is gone after the next frame, so a frame has to run before the static instance is
    // checked.
    engine().destroy(first.object());
    world.frames(1);
    EXPECT_EQ(SendMsgAndroidUtil::instance, nullptr) << "a destroyed sender is not kept";
    EXPECT_EQ(SendMsgAndroidUtil::Instance(engine()), nullptr);

    SendMsgAndroidUtil& second = addSender("second bridge");
    EXPECT_EQ(&sender(), &second);
    sender().ClickHomeBtn();
    // Two senders, two requests: the host object made for the first sender is not simply taken
    // over when a new one can be made.
    EXPECT_EQ(host.requestedClasses.size(), 2u);
    EXPECT_EQ(host.reports, (std::vector<std::string>{"StartGame", "HomeBtn"}));

    engine().destroy(second.object());
    world.frames(1);
    // From here on the host refuses to make objects. The request is still recorded, hence three
    // classes below, and the failure is logged once. The report still arrives, because the host
    // object made for the second sender outlives that sender.
    host.available = false;
    addSender("third bridge");
    sender().ClickReturnBtn();
    EXPECT_EQ(host.requestedClasses.size(), 3u);
    EXPECT_EQ(world.errors, std::vector<std::string>{"JavaObject异常"});
    EXPECT_EQ(host.reports, (std::vector<std::string>{"StartGame", "HomeBtn", "ReturnBtn"}))
        << "a host object that cannot be made leaves the earlier one in use";
}

// Instance returns null both when there is no sender and when the one there is inactive, and in
// neither case does it ask the host for anything.
TEST_F(SenderTest, WithoutASenderNoHostObjectIsMade) {
    EXPECT_EQ(SendMsgAndroidUtil::Instance(engine()), nullptr);
    engine().createObject("inactive bridge").addComponent<SendMsgAndroidUtil>().object().setActive(false);
    EXPECT_EQ(SendMsgAndroidUtil::Instance(engine()), nullptr) << "only an active sender is taken";
    EXPECT_TRUE(host.requestedClasses.empty());
}

TEST_F(SenderTest, WhenTheHostObjectCannotBeMadeEveryOperationIsSilentlyDropped) {
    // An engine set up earlier, as a process run before, leaves no host object to report through.
    addSender();
    sender().ClickStartGameBtn();
    // Two ways to fail with the same outcome: a host that refuses to make the object, and an
    // engine with no host set. Each round uses an engine of its own, so the host object that the
    // fixture's engine made must not serve as a fallback.
    for (const bool noBridgeAtAll : {false, true}) {
        SCOPED_TRACE(noBridgeAtAll ? "no bridge at all" : "the bridge refuses");
        GameTestEngine isolated;
        RecordingHost refusing;
        refusing.available = false;
        isolated.engine().setHostBridge(noBridgeAtAll ? nullptr : &refusing);
        isolated.engine().createObject("host bridge").addComponent<SendMsgAndroidUtil>();
        SendMsgAndroidUtil& s = *SendMsgAndroidUtil::Instance(isolated.engine());
        // The error is already there before any report is sent, because the Instance call above is
        // what tries to make the host object.
        EXPECT_EQ(isolated.errors, std::vector<std::string>{"JavaObject异常"});

        int unlocks = 0;
        s.ClickOpenUIBtn("GameWinn", true);
        s.ClickPauseBtn(true);
        s.LoadScene("MainScene");
        s.ClickWatchAdBtn("BuyCar", [&] { ++unlocks; });
        EXPECT_TRUE(refusing.reports.empty());
        // If the callback were registered although no request went out, a later answer could run
        // it for an advert that was never shown.
        EXPECT_FALSE(s.actDict.has("RewardBuyCar")) << "an advert request without host registers nothing";
        EXPECT_EQ(isolated.errors.size(), 1u) << "no further errors";
        EXPECT_EQ(unlocks, 0);
        // The refusing host is declared after the isolated engine and so is destroyed before it.
        // The pointer is taken back while both still exist.
        isolated.engine().setHostBridge(nullptr);
    }
    // The fixture's host has received nothing from the isolated engines.
    EXPECT_EQ(host.reports, std::vector<std::string>{"StartGame"});
}

// The request is turned down before anything is sent or stored: one error line, no report, and no
// entry under the bare prefix "Reward".
TEST_F(SenderTest, AnAdvertRequestWithoutTypeLogsAndSendsNothing) {
    addSender();
    int unlocks = 0;
    sender().ClickWatchAdBtn("", [&] { ++unlocks; });
    EXPECT_EQ(world.errors, std::vector<std::string>{"广告类型为空!"});
    EXPECT_TRUE(host.reports.empty());
    EXPECT_FALSE(sender().actDict.has("Reward"));
}

// One advert, one reward: an answer is consumed by the callback it runs.
TEST_F(SenderTest, AWatchedAdvertRunsItsCallbackOnceAndARepeatedAnswerGrantsNothing) {
    addSender();
    ReciveAndroidMsgUtil& receiver = addReceiver();
    int unlocks = 0;
    // The type "BuyCar" becomes the key "RewardBuyCar", which is both the text sent out and the
    // text the host answers with.
    sender().ClickWatchAdBtn("BuyCar", [&] { ++unlocks; });
    receiver.GetAndroidMsg("RewardBuyCar");
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(world.debugs, std::vector<std::string>{"有参奖励发放!"});
    EXPECT_FALSE(sender().actDict.has("RewardBuyCar"));
    // The first answer removed the entry, so each of these two finds nothing and logs an error
    // instead of granting again.
    receiver.GetAndroidMsg("RewardBuyCar");
    receiver.GetAndroidMsg("RewardBuyCar");
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(world.errors, std::vector<std::string>(2, "参数异常或未注册Action:RewardBuyCar"));

    // Adds 10 rather than 1, so the total of 11 shows that the new callback ran once and the old
    // one did not run again.
    sender().ClickWatchAdBtn("BuyCar", [&] { unlocks += 10; });
    receiver.GetAndroidMsg("RewardBuyCar");
    EXPECT_EQ(unlocks, 11) << "a new request is answered again";
}

// Two requests under one key: both texts go out, but the entry of the first stays and the second
// callback is refused. The first answer therefore runs the first callback and uses up the entry,
// and the second answer has nothing left to run.
TEST_F(SenderTest, ASecondRequestOfTheSameTypeIsSentButKeepsTheFirstCallback) {
    addSender();
    ReciveAndroidMsgUtil& receiver = addReceiver();
    int first = 0, second = 0;
    sender().ClickWatchAdBtn("BuyCar", [&] { ++first; });
    sender().ClickWatchAdBtn("BuyCar", [&] { ++second; });
    EXPECT_EQ(host.reports, (std::vector<std::string>{"RewardBuyCar", "RewardBuyCar"}));
    receiver.GetAndroidMsg("RewardBuyCar");
    receiver.GetAndroidMsg("RewardBuyCar");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "the dropped callback is not kept for a later answer";
}

TEST_F(SenderTest, AConfirmationNobodyAskedForGrantsNothing) {
    // With no sender there is no actDict to search; the receiver has to log the same error as for
    // an unknown key.
    ReciveAndroidMsgUtil& receiver = addReceiver();
    receiver.GetAndroidMsg("RewardBuyCar");
    EXPECT_EQ(world.errors, std::vector<std::string>{"参数异常或未注册Action:RewardBuyCar"}) << "no sender at all";

    world.errors.clear();
    addSender();
    int unlocks = 0;
    sender().ClickWatchAdBtn("BuyCar", [&] { ++unlocks; });
    // The key must match in full. "RewardBuyCoins" is a different reward, and "BuyCar" lacks the
    // prefix that the request added, so the waiting callback stays untouched.
    receiver.GetAndroidMsg("RewardBuyCoins");
    receiver.GetAndroidMsg("BuyCar");
    EXPECT_EQ(world.errors, (std::vector<std::string>{"参数异常或未注册Action:RewardBuyCoins",
                                                      "参数异常或未注册Action:BuyCar"}));
    EXPECT_EQ(unlocks, 0);
}

// The sender lives through the whole test, so only the owner's end can void the callback. Running
// it after that would write to ownUnlocks in a destroyed component.
TEST_F(SenderTest, ACallbackOfADestroyedComponentNeverRunsAndItsSuccessorTakesOver) {
    addSender("kept bridge");
    ReciveAndroidMsgUtil& receiver = addReceiver();
    int unlocks = 0;
    auto& garage = engine().createObject("garage").addComponent<AdvertClient>();
    garage.requestCarAdvert(&unlocks);
    engine().destroy(garage.object());
    world.frames(1);

    receiver.GetAndroidMsg("RewardBuyCar");
    EXPECT_EQ(unlocks, 0);
    EXPECT_EQ(world.errors, std::vector<std::string>{"参数异常或未注册Action:RewardBuyCar"});

    // Uses the same key again. A live entry would refuse this registration, as in the test of a
    // second request; an entry whose owner is gone must not block it.
    auto& nextGarage = engine().createObject("garage").addComponent<AdvertClient>();
    nextGarage.requestCarAdvert(&unlocks);
    receiver.GetAndroidMsg("RewardBuyCar");
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(nextGarage.ownUnlocks, 1) << "the new garage's callback replaced the dead one";
}

// Works on RewardCallbacks without engine or host. The counter named later belongs to the
// callbacks that must not run: two are refused because their key is taken, and the third is
// accepted but loses its owner before it is run.
TEST(RewardCallbacksTest, AnEntryRunsOnceAndGoesWithItsOwner) {
    RewardCallbacks callbacks;
    int unowned = 0, owned = 0, later = 0;
    EXPECT_TRUE(callbacks.add("RewardCoins", [&] { ++unowned; }));
    EXPECT_FALSE(callbacks.add("RewardCoins", [&] { ++later; })) << "the first registration stays";

    // Held by pointer so that the owner can be destroyed in the middle of the test.
    auto owner = std::make_unique<CallbackOwner>();
    EXPECT_TRUE(callbacks.add("RewardBuyCar", [&] { ++owned; }, *owner));
    const CallbackOwner another;
    EXPECT_FALSE(callbacks.add("RewardBuyCar", [&] { ++later; }, another)) << "a live owner keeps its entry";
    EXPECT_TRUE(callbacks.run("RewardBuyCar"));
    EXPECT_FALSE(callbacks.run("RewardBuyCar")) << "consumed by its run";

    // Accepted under the same key and with the same owner, because the run above emptied the slot.
    EXPECT_TRUE(callbacks.add("RewardBuyCar", [&] { ++later; }, *owner));
    owner.reset();
    EXPECT_FALSE(callbacks.has("RewardBuyCar"));
    EXPECT_FALSE(callbacks.run("RewardBuyCar"));
    // The entry registered without an owner is not touched by the end of another entry's owner.
    EXPECT_TRUE(callbacks.run("RewardCoins"));
    EXPECT_FALSE(callbacks.run("RewardCoins"));
    EXPECT_FALSE(callbacks.run("RewardNothing"));
    EXPECT_EQ(unowned, 1);
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(later, 0);
}

// The running callback changes the very collection it came from. The 50 extra entries give the
// storage reason to grow, which could move or free a callback still kept inside it, so run has to
// take the callback out before calling it. That order also frees the key, which lets the callback
// register "RewardA" again.
TEST(RewardCallbacksTest, ACallbackMayRegisterWhileItRuns) {
    RewardCallbacks callbacks;
    int runs = 0;
    bool askedAgain = false;
    callbacks.add("RewardA", [&] {
        ++runs;
        for (int i = 0; i < 50; ++i) callbacks.add("RewardB" + std::to_string(i), [] {});
        askedAgain = callbacks.add("RewardA", [&] { runs += 10; });
    });
    EXPECT_TRUE(callbacks.run("RewardA"));
    EXPECT_TRUE(callbacks.has("RewardB49"));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(askedAgain) << "the running entry is already consumed";
    EXPECT_TRUE(callbacks.run("RewardA"));
    // The first run added 1 and the replacement added 10. The replacement registers nothing
    // itself.
    EXPECT_EQ(runs, 11);
}

// What one reward text must lead to. An empty granted means that the handler is not called, and an
// empty debugLine or errorLine means that no such line is logged.
struct QuantityCase {
    const char* rewardType;
    std::optional<int> granted;
    std::optional<std::string> debugLine;
    std::optional<std::string> errorLine;
};

// The quantity is what follows the last lower-case m, or the whole text if there is none:
// "gemm12m3" gives 3, "25" gives 25, and "gold25" fails because "gold25" is not a number. One
// leading sign is allowed and leading zeros are dropped, but spaces, trailing letters, fractions
// and hex are refused. The two ends of the 32-bit range pass, and one step beyond either end is an
// error. A quantity of zero is valid but grants nothing and logs nothing.
TEST_F(SenderTest, CustomRewardReadsTheQuantityAfterTheLastLowerCaseM) {
    const std::string notANumber = " is not a 32-bit decimal integer; nothing granted";
    const std::vector<QuantityCase> cases = {
        {"gem25", 25, "自定义:25", std::nullopt},
        {"gold25", std::nullopt, std::nullopt, "CustomReward \"gold25\": the quantity \"gold25\"" + notANumber},
        {"coinm25", 25, "自定义:25", std::nullopt},
        {"m25", 25, "自定义:25", std::nullopt},
        {"25", 25, "自定义:25", std::nullopt},
        {"coinm0", std::nullopt, std::nullopt, std::nullopt},
        {"m-0", std::nullopt, std::nullopt, std::nullopt},
        {"m007", 7, "自定义:7", std::nullopt},
        {"m+7", 7, "自定义:7", std::nullopt},
        {"m-5", -5, "自定义:-5", std::nullopt},
        {"gemm12m3", 3, "自定义:3", std::nullopt},
        {"m2147483647", 2147483647, "自定义:2147483647", std::nullopt},
        {"m-2147483648", -2147483648, "自定义:-2147483648", std::nullopt},
        {"coinm", std::nullopt, std::nullopt, "未添加数量"},
        {"", std::nullopt, std::nullopt, "未添加数量"},
        {"m2147483648", std::nullopt, std::nullopt, "CustomReward \"m2147483648\": the quantity \"2147483648\"" + notANumber},
        {"m-2147483649", std::nullopt, std::nullopt, "CustomReward \"m-2147483649\": the quantity \"-2147483649\"" + notANumber},
        {"m99999999999999999999", std::nullopt, std::nullopt,
         "CustomReward \"m99999999999999999999\": the quantity \"99999999999999999999\"" + notANumber},
        {"m12x", std::nullopt, std::nullopt, "CustomReward \"m12x\": the quantity \"12x\"" + notANumber},
        {"m 25", std::nullopt, std::nullopt, "CustomReward \"m 25\": the quantity \" 25\"" + notANumber},
        {"m25 ", std::nullopt, std::nullopt, "CustomReward \"m25 \": the quantity \"25 \"" + notANumber},
        {"M25", std::nullopt, std::nullopt, "CustomReward \"M25\": the quantity \"M25\"" + notANumber},
        {"m-", std::nullopt, std::nullopt, "CustomReward \"m-\": the quantity \"-\"" + notANumber},
        {"m+", std::nullopt, std::nullopt, "CustomReward \"m+\": the quantity \"+\"" + notANumber},
        {"m+-5", std::nullopt, std::nullopt, "CustomReward \"m+-5\": the quantity \"+-5\"" + notANumber},
        {"m1.5", std::nullopt, std::nullopt, "CustomReward \"m1.5\": the quantity \"1.5\"" + notANumber},
        {"m0x10", std::nullopt, std::nullopt, "CustomReward \"m0x10\": the quantity \"0x10\"" + notANumber},
    };
    ReciveAndroidMsgUtil& receiver = addReceiver();
    std::vector<int> grants;
    // Collects quantities in a list instead of adding them up, so a second call or a call with 0
    // would show as well.
    receiver.rewardAct = [&](int quantity) { grants.push_back(quantity); };
    for (const QuantityCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.rewardType + "\"");
        grants.clear();
        world.debugs.clear();
        world.errors.clear();
        receiver.CustomReward(c.rewardType);
        EXPECT_EQ(grants, c.granted ? std::vector<int>{*c.granted} : std::vector<int>{});
        EXPECT_EQ(world.debugs, c.debugLine ? std::vector<std::string>{*c.debugLine} : std::vector<std::string>{});
        EXPECT_EQ(world.errors, c.errorLine ? std::vector<std::string>{*c.errorLine} : std::vector<std::string>{});
    }
}

// With no rewardAct set the quantity is still read and logged, and the unset handler must not be
// called.
TEST_F(SenderTest, CustomRewardWithoutHandlerOnlyLogs) {
    ReciveAndroidMsgUtil& receiver = addReceiver();
    receiver.CustomReward("coinm25");
    EXPECT_EQ(world.debugs, std::vector<std::string>{"自定义:25"});
    EXPECT_TRUE(world.errors.empty());
}

/// Scenes on disk, loaded through the build list as the game does.
class ReceiverSceneTest : public testing::Test {
protected:
    // The position in build.json is the index that load takes: 0 is the menu with receiver and
    // sender, 1 is gameplay with a receiver but no sender, and 2 has neither. Loading 0 or 1 again
    // therefore brings a second receiver into the world, while 2 shows whether the first one
    // survives without a copy.
    void SetUp() override {
        const std::string receiver = R"({"name": "HostMessageReceiver", "components": [{"type": "ReciveAndroidMsgUtil"}]})";
        const std::string sender = R"({"name": "host bridge", "components": [{"type": "SendMsgAndroidUtil"}]})";
        const std::string camera = R"({"name": "scenery"})";
        world.writeAsset("scenes/build.json", R"({"scenes": [
            {"name": "MainMenu", "file": "scenes/menu.json"},
            {"name": "Gameplay1", "file": "scenes/gameplay.json"},
            {"name": "Plain", "file": "scenes/plain.json"}]})");
        world.writeAsset("scenes/menu.json", R"({"objects": [)" + receiver + "," + sender + "]}");
        world.writeAsset("scenes/gameplay.json", R"({"objects": [)" + camera + "," + receiver + "]}");
        world.writeAsset("scenes/plain.json", R"({"objects": [)" + camera + "]}");
        world.engine().setHostBridge(&host);
    }

    std::vector<ReciveAndroidMsgUtil*> liveReceivers() {
        std::vector<ReciveAndroidMsgUtil*> found;
        world.engine().findComponents(found);
        return found;
    }
    // A failed ASSERT in a helper returns from the helper alone; the test that called it goes on
    // and reports its own failures.
    void load(int buildIndex) { ASSERT_TRUE(world.engine().loadSceneNow(buildIndex)); }

    RecordingHost host;
    GameTestEngine world;
};

TEST_F(ReceiverSceneTest, OneReceiverSurvivesEveryLoad) {
    load(0);
    ASSERT_EQ(liveReceivers().size(), 1u);
    ReciveAndroidMsgUtil* original = liveReceivers()[0];
    EXPECT_TRUE(original->object().keptAcrossLoads());
    EXPECT_EQ(ReciveAndroidMsgUtil::mark, "MainMenu");

    // The order mixes a scene without a receiver with scenes that bring a copy. After each load
    // the original must be the one receiver found, and the host's name must lead to its object.
    for (const int next : {2, 0, 1, 0}) {
        SCOPED_TRACE("after loading build index " + std::to_string(next));
        load(next);
        world.frames(1);
        EXPECT_EQ(liveReceivers(), std::vector<ReciveAndroidMsgUtil*>{original});
        EXPECT_EQ(world.engine().findByName("HostMessageReceiver", true), &original->object());
    }
    EXPECT_EQ(ReciveAndroidMsgUtil::mark, "MainMenu");
    EXPECT_TRUE(world.errors.empty());
}

// No frame runs between the second load and the check, so the copy must be out of the search from
// the moment it is loaded. The handler is set on the original alone: if the message reached the
// copy, grants would stay empty.
TEST_F(ReceiverSceneTest, ACopyIsOutOfSightAtOnceSoAnswersReachTheSurvivor) {
    load(0);
    ReciveAndroidMsgUtil* original = liveReceivers()[0];
    std::vector<int> grants;
    original->rewardAct = [&](int quantity) { grants.push_back(quantity); };
    load(0);
    EXPECT_EQ(liveReceivers(), std::vector<ReciveAndroidMsgUtil*>{original}) << "before the copy is destroyed";
    world.engine().postMessage("HostMessageReceiver", "CustomReward", "coinm25");
    world.frames(1);
    EXPECT_EQ(grants, std::vector<int>{25});
}

// Sends the answers through postMessage by object and method name, the way the host does, and runs
// a frame to have them delivered.
TEST_F(ReceiverSceneTest, HostAnswersArriveThroughTheEngineDelivery) {
    load(0);
    int unlocks = 0;
    SendMsgAndroidUtil::Instance(world.engine())->ClickWatchAdBtn("BuyCar", [&] { ++unlocks; });
    load(2);  // the menu's sender goes with its scene, the receiver stays
    world.engine().postMessage("HostMessageReceiver", "GetAndroidMsg", "RewardBuyCar");
    world.frames(1);
    // The receiver is still there to take the answer, but the entry lived in the actDict of the
    // menu's sender and went with it. The answer is then treated like one nobody asked for.
    EXPECT_EQ(unlocks, 0) << "the callbacks went with their sender";
    EXPECT_EQ(world.errors, std::vector<std::string>{"参数异常或未注册Action:RewardBuyCar"});

    // The menu brings a new sender with an empty set of callbacks. The errors are cleared after
    // the load so that the last check covers the second request alone.
    load(0);
    world.errors.clear();
    SendMsgAndroidUtil::Instance(world.engine())->ClickWatchAdBtn("BuyCar", [&] { ++unlocks; });
    EXPECT_EQ(unlocks, 0) << "nothing runs before the host answers";
    world.engine().postMessage("HostMessageReceiver", "GetAndroidMsg", "RewardBuyCar");
    world.frames(1);
    EXPECT_EQ(unlocks, 1);
    EXPECT_TRUE(world.errors.empty());
}

// Two placements fail while the scene is parsed: an object with another name, and one with the
// right name that sits below a parent. Either would leave the host's messages without their
// receiver, so loading stops with the reason.
TEST(ReceiverPlacementTest, AReceiverTheHostCannotAddressIsALoadError) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"objects": [{"name": "Receiver", "components": [{"type": "ReciveAndroidMsgUtil"}]}]})",
         "the host addresses the receiver as \"HostMessageReceiver\", but its object is named \"Receiver\""},
        {R"({"objects": [{"name": "root", "children": [
            {"name": "HostMessageReceiver", "components": [{"type": "ReciveAndroidMsgUtil"}]}]}]})",
         "the receiver must sit on a root object"},
    };
    for (const auto& [scene, problem] : cases) {
        // A fresh engine for each scene, so that nothing left from one failed load affects the
        // next.
        GameTestEngine world;
        try {
            engine::SceneLoader(world.engine()).parseScene(scene, "test scene");
            ADD_FAILURE() << "loaded: " << scene;
        } catch (const std::exception& e) {
            // Looks for the reason inside the message, since the loader may add details such as
            // the scene's name around it.
            EXPECT_NE(std::string(e.what()).find(problem), std::string::npos) << e.what();
        }
    }
}

}  // namespace
