/*
 * Activation schedules a call by method name after lifetime() seconds; that call ends in
 * switchOff, whose deactivation also drops other timed calls when the constructor flag is set.
 */
#include "game/weapons/OneShotEffect.hpp"

#include "engine/Object.hpp"

namespace game {

OneShotEffect::OneShotEffect(const engine::ComponentType& type, std::string_view switchOffMethod,
                             bool cancelsOnDeactivation)
    : switchOffCall_(type, switchOffMethod), cancelsOnDeactivation_(cancelsOnDeactivation) {}

void OneShotEffect::onEnabled() { switchOffCall_.after(*this, lifetime()); }

void OneShotEffect::onDisabled() {
    if (cancelsOnDeactivation_) cancelTimedCalls();
}

void OneShotEffect::switchOff() { object().setActive(false); }

}  // namespace game
