#include "engine/ComponentTypes.hpp"
#include "game/GameTypes.hpp"
#include "game/bridge/ReciveAndroidMsgUtil.hpp"
#include "game/bridge/SendMsgAndroidUtil.hpp"

namespace game {

void registerBridgeTypes(engine::ComponentTypes& types) {
    types.add(SendMsgAndroidUtil::Type);
    types.add(ReciveAndroidMsgUtil::Type);
}

}  // namespace game
