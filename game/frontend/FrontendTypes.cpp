/*
 * Hands the static Type of the menu component classes to the engine's type list in one call, so
 * that code holding the list can find a class by its name.
 */
#include "game/frontend/FrontendTypes.hpp"

#include "engine/ComponentTypes.hpp"
#include "game/frontend/KZ_MainMenuHandler.hpp"
#include "game/frontend/KZ_OptionsHandler.hpp"
#include "game/frontend/levelInfo_pannelScript.hpp"
#include "game/frontend/levelLock_system.hpp"
#include "game/frontend/KZ_ModApplier.hpp"
#include "game/frontend/KZ_ModHandler.hpp"
#include "game/frontend/KZ_ModificationColor.hpp"
#include "game/frontend/KZ_ModificationUpgrade.hpp"
#include "game/frontend/KZ_ModificationWheel.hpp"
#include "game/frontend/ControlSchemeSwitch.hpp"
#include "game/frontend/CountingNumber.hpp"
#include "game/frontend/LevelListBack.hpp"
#include "game/frontend/OptionButton.hpp"
#include "game/frontend/VolumeSlider.hpp"
#include "game/frontend/MatchSummary.hpp"
#include "game/frontend/ModeLabel.hpp"
#include "game/frontend/car_mainManu_camera.hpp"
#include "game/frontend/mainManu3d.hpp"
#include "game/frontend/mainmanuHandler.hpp"
#include "game/frontend/muteAudio.hpp"
#include "game/frontend/scrip_disabler.hpp"

namespace game {

// Nothing but the descriptors is handed over: no component is created here, and the function keeps
// no state of its own between calls.
void registerFrontendTypes(engine::ComponentTypes& types) {
    types.add(KZ_MainMenuHandler::Type);
    types.add(levelLock_system::Type);
    types.add(levelInfo_pannelScript::Type);
    types.add(KZ_OptionsHandler::Type);
    types.add(scrip_disabler::Type);
    types.add(car_mainManu_camera::Type);
    types.add(mainmanuHandler::Type);
    types.add(mainManu3d::Type);
    types.add(muteAudio::Type);
    // KZ_MainMenuHandler::CreateCars looks this type up by the name "KZ_ModApplier". Without the
    // entry the lookup gives null, and the garage cars are then listed with null appliers.
    types.add(KZ_ModApplier::Type);
    types.add(KZ_ModHandler::Type);
    types.add(KZ_ModificationUpgrade::Type);
    types.add(KZ_ModificationWheel::Type);
    types.add(KZ_ModificationColor::Type);
    types.add(OptionButton::Type);
    types.add(ControlSchemeSwitch::Type);
    types.add(LevelListBack::Type);
    types.add(CountingNumber::Type);
    types.add(VolumeSlider::Type);
    types.add(MatchSummary::Type);
    types.add(ModeLabel::Type);
}

}  // namespace game
