#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.hpp"

namespace engine {
class Engine;
}

namespace game {

/// Receives the host application's answers: advert confirmations and custom rewards. Its object
/// survives scene loads; one receiver exists at a time.
class ReciveAndroidMsgUtil : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    std::string checkLoaded() override;
    void onCreated() override;
    void onDestroyed() override;

    /// The name the host application addresses the receiver's object by.
    static constexpr std::string_view ObjectName = "HostMessageReceiver";

    /// The receiver in use; null when there is none.
    static ReciveAndroidMsgUtil* Instance(engine::Engine& engine);
    /// Back to how a process starts: no receiver in use, no scene marked.
    static void forgetProcessState();

    /// The advert requested with `rewardType` was watched: runs the callback registered for it.
    void GetAndroidMsg(const std::string& rewardType);
    /// Grants the quantity written after the last "m" of `rewardType`.
    void CustomReward(const std::string& rewardType);

    // Class-level fields.
    static inline engine::Ref<ReciveAndroidMsgUtil> instance;
    static inline std::string mark;

    /// What a custom reward grants; by default that many coins into the saved currency.
    std::function<void(int)> rewardAct;

private:
    void grantCoins(int coins);
    bool anotherReceiverExists() const;
    void removeCopy();
};

}  // namespace game
