/*
 * Arms a timed call to hideEffect each time the coin is enabled, so an uncollected coin is parked
 * after eight seconds; a collection raises coinhIt.
 */
#include "game/pickups/coinsScript.hpp"

namespace game {

const engine::ComponentType coinsScript::Type = engine::ComponentType::of<coinsScript>(
    "coinsScript", {engine::Method("hideEffect", &coinsScript::hideEffect)});

void coinsScript::onEnabled() {
    item.placed();
    callLater("hideEffect", lifetime);
}

void coinsScript::onTriggerEnter(engine::Collider& other) {
    if (item.collect(*this, other)) coinhIt = true;
}

void coinsScript::hideEffect() { item.park(*this); }

}  // namespace game
