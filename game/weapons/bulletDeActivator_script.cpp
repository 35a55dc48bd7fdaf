/*
 * Writes one debug line for whatever enters the trigger and a second for an object tagged as a
 * player bullet; despite the name, it deactivates nothing.
 */
#include "game/weapons/bulletDeActivator_script.hpp"

#include "engine/Collider.hpp"
#include "engine/Engine.hpp"
#include "game/shared/Tags.hpp"

namespace game {

const engine::ComponentType bulletDeActivator_script::Type =
    engine::ComponentType::of<bulletDeActivator_script>("bulletDeActivator_script");

void bulletDeActivator_script::onTriggerEnter(engine::Collider& other) {
    engine().log().debug("this script works");
    if (other.object().hasTag(tags::playerBullets)) engine().log().debug("bullets hitted");
}

}  // namespace game
