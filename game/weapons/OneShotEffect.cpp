#include "game/weapons/OneShotEffect.hpp"

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Object.hpp"

namespace game {

namespace {

// The type's one method is the switch-off, so its name is written only in the type's table.
std::string_view switchOffMethodOf(const engine::ComponentType& type) {
    if (type.methods.size() != 1)
        throw std::logic_error(std::string(type.name) + " must name exactly one method, its switch-off");
    return type.methods.front().name();
}

}  // namespace

OneShotEffect::OneShotEffect(const engine::ComponentType& type, bool cancelsOnDeactivation)
    : switchOffCall_(type, switchOffMethodOf(type)), cancelsOnDeactivation_(cancelsOnDeactivation) {}

void OneShotEffect::onEnabled() { switchOffCall_.after(*this, lifetime()); }

void OneShotEffect::onDisabled() {
    if (cancelsOnDeactivation_) cancelTimedCalls();
}

void OneShotEffect::switchOff() { object().setActive(false); }

}  // namespace game
