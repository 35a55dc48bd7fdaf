/*
 * Advances the truck each frame by speed times frame time, so its pace does not depend on the
 * frame rate.
 */
#include "game/enemies/jumptruck_ai.hpp"

#include "engine/Engine.hpp"

namespace game {

const engine::ComponentType jumptruck_ai::Type = engine::ComponentType::of<jumptruck_ai>("jumptruck_ai");

void jumptruck_ai::onFrame() { transform().translate(transform().forward() * (speed * engine().deltaTime())); }

}  // namespace game
