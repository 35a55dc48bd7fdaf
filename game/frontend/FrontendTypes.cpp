#include "engine/ComponentTypes.hpp"
#include "game/GameTypes.hpp"
#include "game/frontend/KZ_MainMenuHandler.hpp"
#include "game/frontend/KZ_OptionsHandler.hpp"
#include "game/frontend/levelInfo_pannelScript.hpp"
#include "game/frontend/levelLock_system.hpp"
#include "game/frontend/mainmanuHandler.hpp"
#include "game/frontend/scrip_disabler.hpp"

namespace game {

void registerFrontendTypes(engine::ComponentTypes& types) {
    types.add(KZ_MainMenuHandler::Type);
    types.add(levelLock_system::Type);
    types.add(levelInfo_pannelScript::Type);
    types.add(KZ_OptionsHandler::Type);
    types.add(mainmanuHandler::Type);
    types.add(scrip_disabler::Type);
}

}  // namespace game
