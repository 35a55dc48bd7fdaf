/*
 * Starts a countdown each time the object is enabled and deactivates it at the end, so showing the
 * notice again begins a new one.
 */
#include "game/enemies/enemyKill_textIndicator.hpp"

#include "engine/Object.hpp"

namespace game {

const engine::ComponentType enemyKill_textIndicator::Type = engine::ComponentType::of<enemyKill_textIndicator>(
    "enemyKill_textIndicator", {engine::Method("disableThis", &enemyKill_textIndicator::disableThis)});

void enemyKill_textIndicator::onEnabled() { callLater("disableThis", shownTime); }

void enemyKill_textIndicator::disableThis() { object().setActive(false); }

}  // namespace game
