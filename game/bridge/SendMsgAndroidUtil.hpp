#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/HostBridge.hpp"
#include "game/bridge/RewardCallbacks.hpp"

#ifndef VELOSTRA_HOST_BRIDGE_CLASS
#define VELOSTRA_HOST_BRIDGE_CLASS "com.velostra.shell.GameBridge"
#endif

namespace engine {
class Engine;
}

namespace game {

/// The one channel from the game to the host application: every menu action and match event is
/// reported as one text to the host bridge object's method "invoke".
class SendMsgAndroidUtil : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void onDestroyed() override;

    /// The sender in use, found again when the last one is gone; null when no scene holds one.
    /// Finding a sender creates the host bridge object.
    static SendMsgAndroidUtil* Instance(engine::Engine& engine);
    /// Back to how a process starts: no sender in use, no host object.
    static void forgetProcessState();

    void ClickOpenUIBtn(const std::string& uiName, bool isOpen);
    void ClickOpenSettingBtn(bool isOpen);
    void ClickStartGameBtn();
    void ClickPauseBtn(bool isPause);
    void ClickContinueGameBtn();
    void ClickQuitCurrentGameBtn();
    void GameOver();
    void ClickRestartGameBtn();
    void ClickExitGameBtn();
    void ClickReturnBtn();
    void ClickHomeBtn();
    void ClickBgMusicBtn(bool isOpen);
    void ClickAudioBtn(bool isOpen);
    void ClickVibrateBtn(bool isOpen);
    void ClickRankBtn(bool isOpen);
    void ClickOpenSkinBtn(bool isOpen);
    void ClickSelectBtn(const std::string& btnName);
    void ClickConfirmBtn();
    void ClickCancleBtn();
    void ClickBuyBtn();
    void ClickStoreBtn();
    void ClickSkillUpBtn(const std::string& skillName);
    void ClickUseSkillBtn();
    /// Asks the host for a rewarded advert; `act` runs when the host confirms it was watched.
    void ClickWatchAdBtn(const std::string& adType, RewardCallbacks::Callback act);
    /// The same, with a callback that is dropped when `owner` is gone.
    void ClickWatchAdBtn(const std::string& adType, RewardCallbacks::Callback act, const CallbackOwner& owner);
    void LoadScene(const std::string& scenceName);

    // Class-level fields.
    static inline engine::Ref<SendMsgAndroidUtil> instance;
    static inline std::unique_ptr<engine::HostObject> javaObj;
    static constexpr std::string_view JavaClassStr = VELOSTRA_HOST_BRIDGE_CLASS;
    static constexpr std::string_view methodNameStr = "invoke";

    RewardCallbacks actDict;

private:
    static void createHostObject(engine::Engine& engine);
    template <class Register>
    void requestAdvert(const std::string& adType, Register&& registerCallback);
    void send(std::string_view text) const;
    void sendChoice(bool first, std::string_view ifTrue, std::string_view ifFalse) const;
    void sendPrefixed(std::string_view prefix, std::string_view name) const;
};

}  // namespace game
