/*
 * Adds the type descriptors of thirteen component classes to the registry it is given. A registry
 * of this kind can be searched by class name, as scrip_disabler does for "carConfigs".
 */
#include "game/pickups/PickupTypes.hpp"

#include "engine/ComponentTypes.hpp"
#include "game/pickups/ammoUpgrade_Script.hpp"
#include "game/pickups/ammoUpgrade_dialogue.hpp"
#include "game/pickups/coinsScript.hpp"
#include "game/pickups/healthUpgrade_Scropt.hpp"
#include "game/pickups/mesileUpgrade_Script.hpp"
#include "game/pickups/monstorKillUpgrade_Script.hpp"
#include "game/pickups/nitrousUpgrade_Script.hpp"
#include "game/pickups/pickupAnnouncer.hpp"
#include "game/pickups/radBar_shield.hpp"
#include "game/pickups/radBar_turbo.hpp"
#include "game/pickups/shieldUpgrade_Script.hpp"
#include "game/pickups/upgradeSpawner.hpp"
#include "game/pickups/weaponUpgrade_Script.hpp"

namespace game {

// Call this once static initialisation is over: descriptors such as ammoUpgrade_Script::Type are
// built in their own .cpp files, and the order of construction between those files is not fixed. A
// new pickup class needs its include above and its own line here.
void registerPickupTypes(engine::ComponentTypes& types) {
    types.add(ammoUpgrade_Script::Type);
    types.add(coinsScript::Type);
    types.add(healthUpgrade_Scropt::Type);
    types.add(mesileUpgrade_Script::Type);
    types.add(monstorKillUpgrade_Script::Type);
    types.add(nitrousUpgrade_Script::Type);
    types.add(shieldUpgrade_Script::Type);
    types.add(weaponUpgrade_Script::Type);
    types.add(ammoUpgrade_dialogue::Type);
    types.add(pickupAnnouncer::Type);
    types.add(upgradeSpawner::Type);
    types.add(radBar_shield::Type);
    types.add(radBar_turbo::Type);
}

}  // namespace game
