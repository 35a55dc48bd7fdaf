#include "game/bridge/BridgeTypes.hpp"

#include "engine/ComponentTypes.hpp"
#include "game/bridge/ReciveAndroidMsgUtil.hpp"
#include "game/bridge/SendMsgAndroidUtil.hpp"

namespace game {

void registerBridgeTypes(engine::ComponentTypes& types) {
    types.add(SendMsgAndroidUtil::Type);
    types.add(ReciveAndroidMsgUtil::Type);
    // Setting up an engine starts the game's process: whatever an earlier engine left in the
    // bridge's class-level fields belongs to a host that may be gone.
    SendMsgAndroidUtil::forgetProcessState();
    ReciveAndroidMsgUtil::forgetProcessState();
}

}  // namespace game
