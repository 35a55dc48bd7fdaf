/*
 * Turns its object towards the target each frame; without a target the rotation stays, but the
 * line is still logged.
 */
#include "game/weapons/rotateBullets.hpp"

#include "engine/Engine.hpp"

namespace game {

const engine::ComponentType rotateBullets::Type = engine::ComponentType::of<rotateBullets>("rotateBullets");

void rotateBullets::onFrame() {
    engine().log().debug("rotated");
    if (engine::Object* aim = target.get()) transform().lookAt(aim->transform().position());
}

}  // namespace game
