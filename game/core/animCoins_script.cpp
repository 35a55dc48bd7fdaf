/*
 * Enabling schedules a call by name that deactivates the object 0.5 s later; disabling cancels it,
 * so a leftover call cannot cut the next showing short.
 */
#include "game/core/animCoins_script.hpp"

#include "engine/Object.hpp"

namespace game {

const engine::ComponentType animCoins_script::Type = engine::ComponentType::of<animCoins_script>(
    "animCoins_script", {engine::Method("deactivateCoinanim", &animCoins_script::deactivateCoinanim)});

void animCoins_script::onEnabled() { callLater("deactivateCoinanim", 0.5f); }

void animCoins_script::onDisabled() { cancelTimedCalls(); }

void animCoins_script::deactivateCoinanim() { object().setActive(false); }

}  // namespace game
