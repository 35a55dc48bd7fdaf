/*
 * Looks the method up in the constructor, so a misspelt name throws when the TimedCall is built,
 * not when a call falls due; after() only adds the delay to the current engine time.
 */
#include "game/shared/TimedCall.hpp"

#include <stdexcept>
#include <string>

#include "engine/Engine.hpp"

namespace game {

TimedCall::TimedCall(const engine::ComponentType& type, std::string_view method) : method_(type.findMethod(method)) {
    if (!method_) throw std::logic_error(std::string(type.name) + " has no method \"" + std::string(method) + "\"");
}

void TimedCall::after(engine::Component& target, float delay) const {
    engine::Engine& engine = target.engine();
    engine.scheduler().schedule(target, *method_, {}, engine.time() + delay);
}

}  // namespace game
