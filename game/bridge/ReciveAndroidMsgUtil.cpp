#include "game/bridge/ReciveAndroidMsgUtil.hpp"

#include <charconv>
#include <optional>

#include "engine/Engine.hpp"
#include "game/bridge/SendMsgAndroidUtil.hpp"
#include "game/shared/SavedCurrency.hpp"

namespace game {

const engine::ComponentType ReciveAndroidMsgUtil::Type = engine::ComponentType::of<ReciveAndroidMsgUtil>(
    "ReciveAndroidMsgUtil", {
                                engine::Method("GetAndroidMsg", &ReciveAndroidMsgUtil::GetAndroidMsg),
                                engine::Method("CustomReward", &ReciveAndroidMsgUtil::CustomReward),
                            });

namespace {

/// A decimal integer with an optional sign, filling the whole text and fitting 32 bits.
std::optional<int> readQuantity(std::string_view text) {
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::string ReciveAndroidMsgUtil::checkLoaded() {
    if (object().parent()) return "the receiver must sit on a root object, so that it can survive scene loads";
    if (object().name() != ObjectName)
        return "the host addresses the receiver as \"" + std::string(ObjectName) + "\", but its object is named \"" +
               object().name() + "\"";
    return {};
}

void ReciveAndroidMsgUtil::onCreated() {
    // The survivor of an earlier load decides, not the scene's name: a receiver in a second scene
    // is a copy too, and a copy whose original is gone takes over.
    if (anotherReceiverExists()) {
        removeCopy();
    } else {
        engine().keepAcrossLoads(object());
    }
    mark = engine().activeSceneName();
    // Ours: a custom reward is that many coins (the design it comes from left it granting nothing).
    if (!rewardAct) rewardAct = [this](int coins) { grantCoins(coins); };
}

void ReciveAndroidMsgUtil::grantCoins(int coins) {
    if (coins < 0) {
        engine().log().error("CustomReward: " + std::to_string(coins) + " coins is no reward; nothing taken");
        return;
    }
    SavedCurrency(engine().preferences()).add(coins);
}

bool ReciveAndroidMsgUtil::anotherReceiverExists() const {
    for (engine::Component* c : engine().components()) {
        if (c == this || c->destroyed() || !c->type().isA(Type) || c->object().destroyPending()) continue;
        if (c->created()) return true;
    }
    return false;
}

void ReciveAndroidMsgUtil::removeCopy() {
    // Gone at the end of the frame; until then out of sight, and no longer answering to the name the
    // host addresses, so that answers reach the survivor.
    object().setActive(false);
    object().setName(object().name() + " (copy)");
    engine().destroy(object());
}

void ReciveAndroidMsgUtil::onDestroyed() {
    if (instance == this) instance = nullptr;
}

void ReciveAndroidMsgUtil::forgetProcessState() {
    instance = nullptr;
    mark.clear();
}

ReciveAndroidMsgUtil* ReciveAndroidMsgUtil::Instance(engine::Engine& engine) {
    if (!instance) instance = engine.findComponent<ReciveAndroidMsgUtil>();
    return instance.get();
}

void ReciveAndroidMsgUtil::GetAndroidMsg(const std::string& rewardType) {
    SendMsgAndroidUtil* sender = SendMsgAndroidUtil::Instance(engine());
    if (sender && sender->actDict.run(rewardType)) {
        engine().log().debug("有参奖励发放!");
        return;
    }
    engine().log().error("参数异常或未注册Action:" + rewardType);
}

void ReciveAndroidMsgUtil::CustomReward(const std::string& rewardType) {
    const std::size_t lastM = rewardType.rfind('m');
    const std::size_t start = lastM == std::string::npos ? 0 : lastM + 1;
    const std::string_view quantityText = std::string_view(rewardType).substr(start);
    if (quantityText.empty()) {
        engine().log().error("未添加数量");
        return;
    }
    const std::optional<int> quantity = readQuantity(quantityText);
    if (!quantity) {
        engine().log().error("CustomReward \"" + rewardType + "\": the quantity \"" + std::string(quantityText) +
                             "\" is not a 32-bit decimal integer; nothing granted");
        return;
    }
    if (*quantity == 0) return;
    if (rewardAct) rewardAct(*quantity);
    engine().log().debug("自定义:" + std::to_string(*quantity));
}

}  // namespace game
