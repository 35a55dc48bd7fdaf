/*
 * Turns menu actions and match events into short texts and passes them to one host object shared
 * by all senders. Instance finds the sender and creates that object; texts sent while there is
 * none are dropped silently. Advert requests also store a callback in the sender's own actDict
 * under the exact text sent, where the receiver later looks up the host's answer. Callbacks
 * therefore go with their sender, while the host object outlives it until replaced or forgotten.
 */
#include "game/bridge/SendMsgAndroidUtil.hpp"

#include "engine/Engine.hpp"

namespace game {

const engine::ComponentType SendMsgAndroidUtil::Type = engine::ComponentType::of<SendMsgAndroidUtil>(
    "SendMsgAndroidUtil",
    {
        engine::Method("ClickOpenSettingBtn", &SendMsgAndroidUtil::ClickOpenSettingBtn),
        engine::Method("ClickStartGameBtn", &SendMsgAndroidUtil::ClickStartGameBtn),
        engine::Method("ClickPauseBtn", &SendMsgAndroidUtil::ClickPauseBtn),
        engine::Method("ClickContinueGameBtn", &SendMsgAndroidUtil::ClickContinueGameBtn),
        engine::Method("ClickQuitCurrentGameBtn", &SendMsgAndroidUtil::ClickQuitCurrentGameBtn),
        engine::Method("GameOver", &SendMsgAndroidUtil::GameOver),
        engine::Method("ClickRestartGameBtn", &SendMsgAndroidUtil::ClickRestartGameBtn),
        engine::Method("ClickExitGameBtn", &SendMsgAndroidUtil::ClickExitGameBtn),
        engine::Method("ClickReturnBtn", &SendMsgAndroidUtil::ClickReturnBtn),
        engine::Method("ClickHomeBtn", &SendMsgAndroidUtil::ClickHomeBtn),
        engine::Method("ClickBgMusicBtn", &SendMsgAndroidUtil::ClickBgMusicBtn),
        engine::Method("ClickAudioBtn", &SendMsgAndroidUtil::ClickAudioBtn),
        engine::Method("ClickVibrateBtn", &SendMsgAndroidUtil::ClickVibrateBtn),
        engine::Method("ClickRankBtn", &SendMsgAndroidUtil::ClickRankBtn),
        engine::Method("ClickOpenSkinBtn", &SendMsgAndroidUtil::ClickOpenSkinBtn),
        engine::Method("ClickSelectBtn", &SendMsgAndroidUtil::ClickSelectBtn),
        engine::Method("ClickConfirmBtn", &SendMsgAndroidUtil::ClickConfirmBtn),
        engine::Method("ClickCancleBtn", &SendMsgAndroidUtil::ClickCancleBtn),
        engine::Method("ClickBuyBtn", &SendMsgAndroidUtil::ClickBuyBtn),
        engine::Method("ClickStoreBtn", &SendMsgAndroidUtil::ClickStoreBtn),
        engine::Method("ClickSkillUpBtn", &SendMsgAndroidUtil::ClickSkillUpBtn),
        engine::Method("ClickUseSkillBtn", &SendMsgAndroidUtil::ClickUseSkillBtn),
        engine::Method("LoadScene", &SendMsgAndroidUtil::LoadScene),
    });

SendMsgAndroidUtil* SendMsgAndroidUtil::Instance(engine::Engine& engine) {
    // While a sender is in use there is no search and no creation, so a failed creation is not
    // retried until the reference is cleared and a sender is found again.
    if (instance) return instance.get();
    instance = engine.findComponent<SendMsgAndroidUtil>();
    // Only a sender found makes a host object: with none, nothing could be sent through it anyway.
    if (instance) createHostObject(engine);
    return instance.get();
}

void SendMsgAndroidUtil::createHostObject(engine::Engine& engine) {
    engine::HostBridge* bridge = engine.hostBridge();
    // No bridge and a bridge that returns no object end the same way: an error is logged and
    // javaObj keeps its previous value.
    std::unique_ptr<engine::HostObject> created = bridge ? bridge->createObject(JavaClassStr) : nullptr;
    if (!created) {
        engine.log().error("JavaObject异常");
        return;
    }
    javaObj = std::move(created);
}

void SendMsgAndroidUtil::onDestroyed() {
    // The host object stays: the next sender found replaces it, and keeps it if a new one cannot be made.
    if (instance == this) instance = nullptr;
}

// registerBridgeTypes calls this for each engine set up, so an object made by an earlier engine's
// bridge is not used by the next.
void SendMsgAndroidUtil::forgetProcessState() {
    instance = nullptr;
    javaObj.reset();
}

void SendMsgAndroidUtil::send(std::string_view text) const {
    if (javaObj) javaObj->call(methodNameStr, text);
}

void SendMsgAndroidUtil::sendChoice(bool first, std::string_view ifTrue, std::string_view ifFalse) const {
    send(first ? ifTrue : ifFalse);
}

void SendMsgAndroidUtil::sendPrefixed(std::string_view prefix, std::string_view name) const {
    // Skips building a text that send would drop anyway. With a host object, prefix "Load" and
    // name "Arena" become "LoadArena", with no separator.
    if (!javaObj) return;
    std::string text;
    text.reserve(prefix.size() + name.size());
    text.append(prefix).append(name);
    send(text);
}

void SendMsgAndroidUtil::ClickOpenUIBtn(const std::string& uiName, bool isOpen) {
    sendPrefixed(isOpen ? "Open" : "Close", uiName);
}
void SendMsgAndroidUtil::ClickOpenSettingBtn(bool isOpen) { sendChoice(isOpen, "OpenSetting", "CloseSetting"); }
void SendMsgAndroidUtil::ClickStartGameBtn() { send("StartGame"); }
// Resuming through here sends the same text as ClickContinueGameBtn, so the host cannot tell the
// two apart.
void SendMsgAndroidUtil::ClickPauseBtn(bool isPause) { sendChoice(isPause, "PauseGame", "ContinueGame"); }
void SendMsgAndroidUtil::ClickContinueGameBtn() { send("ContinueGame"); }
void SendMsgAndroidUtil::ClickQuitCurrentGameBtn() { send("QuitCurrentGame"); }
void SendMsgAndroidUtil::GameOver() { send("GameOver"); }
void SendMsgAndroidUtil::ClickRestartGameBtn() { send("RestartGame"); }
void SendMsgAndroidUtil::ClickExitGameBtn() { send("ExitGame"); }
void SendMsgAndroidUtil::ClickReturnBtn() { send("ReturnBtn"); }
void SendMsgAndroidUtil::ClickHomeBtn() { send("HomeBtn"); }
void SendMsgAndroidUtil::ClickBgMusicBtn(bool isOpen) { sendChoice(isOpen, "OpenBgMusic", "CloseBgMusic"); }
void SendMsgAndroidUtil::ClickAudioBtn(bool isOpen) { sendChoice(isOpen, "OpenAudio", "CloseAudio"); }
void SendMsgAndroidUtil::ClickVibrateBtn(bool isOpen) { sendChoice(isOpen, "OpenVibrate", "CloseVibrate"); }
void SendMsgAndroidUtil::ClickRankBtn(bool isOpen) { sendChoice(isOpen, "OpenRank", "CloseRank"); }
void SendMsgAndroidUtil::ClickOpenSkinBtn(bool isOpen) { sendChoice(isOpen, "OpenSelectSkin", "CloseSelectSkin"); }
void SendMsgAndroidUtil::ClickSelectBtn(const std::string& btnName) { sendPrefixed("Click", btnName); }
void SendMsgAndroidUtil::ClickConfirmBtn() { send("ConfirmBtn"); }
// The text goes out spelt exactly as here, and a host that compares texts depends on that
// spelling.
void SendMsgAndroidUtil::ClickCancleBtn() { send("CancleBtn"); }
void SendMsgAndroidUtil::ClickBuyBtn() { send("BuyBtn"); }
void SendMsgAndroidUtil::ClickStoreBtn() { send("StoreBtn"); }
void SendMsgAndroidUtil::ClickSkillUpBtn(const std::string& skillName) { sendPrefixed("SkillUp", skillName); }
void SendMsgAndroidUtil::ClickUseSkillBtn() { send("UseSkillBtn"); }
void SendMsgAndroidUtil::LoadScene(const std::string& scenceName) { sendPrefixed("Load", scenceName); }

// The two overloads differ only in how they register, so that step comes in as a callable. This
// private template is used only in this file, so its body can stay out of the header.
template <class Register>
void SendMsgAndroidUtil::requestAdvert(const std::string& adType, Register&& registerCallback) {
    if (adType.empty()) {
        engine().log().error("广告类型为空!");
        return;
    }
    // Without a host object the request cannot go out, so its callback is not stored either.
    if (!javaObj) return;
    const std::string requestText = "Reward" + adType;
    // Registered before sending, so an answer that arrives during the call already finds its
    // callback. For "BuyCar" both steps use "RewardBuyCar", the text GetAndroidMsg must receive to
    // match.
    registerCallback(requestText);
    send(requestText);
}

void SendMsgAndroidUtil::ClickWatchAdBtn(const std::string& adType, RewardCallbacks::Callback act) {
    // The result of add is ignored: when a live callback already holds this text, act is dropped
    // but the request still goes out, and its confirmation runs the earlier one. An entry made
    // here has no owner, so it holds its text for as long as the sender exists.
    requestAdvert(adType, [&](const std::string& requestText) { actDict.add(requestText, std::move(act)); });
}

void SendMsgAndroidUtil::ClickWatchAdBtn(const std::string& adType, RewardCallbacks::Callback act,
                                         const CallbackOwner& owner) {
    // Once owner is gone, a later request with the same text can register anew.
    requestAdvert(adType, [&](const std::string& requestText) { actDict.add(requestText, std::move(act), owner); });
}

}  // namespace game
