// Texts the host application sends the game's receiver: the first byte picks GetAndroidMsg or
// CustomReward, the rest is the text, delivered the way the host's calls are, at the next frame.
#include <string>

#include "engine/Object.hpp"
#include "fuzz/FuzzSupport.hpp"
#include "game/bridge/ReciveAndroidMsgUtil.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzEngine fuzzEngine;
    engine::Engine& engine = fuzzEngine.engine();
    static const bool receiverMade = [&engine] {
        engine.createObject(std::string(game::ReciveAndroidMsgUtil::ObjectName)).addComponent<game::ReciveAndroidMsgUtil>();
        return true;
    }();
    (void)receiverMade;
    if (size == 0) return 0;
    const char* method = data[0] % 2 == 0 ? "GetAndroidMsg" : "CustomReward";
    engine.postMessage(std::string(game::ReciveAndroidMsgUtil::ObjectName), method,
                       std::string(fuzz::textOf(data + 1, size - 1)));
    engine.frame(1.0f / 60.0f);
    return 0;
}
