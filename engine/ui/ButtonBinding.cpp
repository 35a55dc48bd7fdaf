/*
 * Turns a binding's texts into a method and a parsed argument, then calls that method on the
 * target's component. `resolve` keeps what it finds, so `run` looks the names up only while no
 * method is held.
 */
#include "engine/ui/ButtonBinding.hpp"

#include "engine/ComponentTypes.hpp"
#include "engine/Object.hpp"

namespace engine {

std::string ButtonBinding::resolve(const ComponentTypes& types) {
    if (!target) return "a binding needs a target object";
    // Each step needs the one before: the class is searched for the method, and the method's
    // argument kind decides how the text is parsed.
    type_ = types.find(component);
    if (!type_) return "a binding names an unknown component class \"" + component + "\"";
    resolved_ = type_->findMethod(method);
    if (!resolved_) return component + " has no method \"" + method + "\"";
    const auto argumentValue = parseArgument(resolved_->argumentKind(), argument);
    if (!argumentValue)
        return component + "." + method + " takes " + std::string(argumentKindName(resolved_->argumentKind())) +
               ", not \"" + argument + "\"";
    parsed_ = *argumentValue;
    return {};
}

bool ButtonBinding::run(const ComponentTypes& types, std::string& problem) {
    // Copies made by cloning come without the looked-up method.
    if (!resolved_) {
        problem = resolve(types);
        if (!problem.empty()) return false;
    }
    // The component is fetched at each run, so a target without it is reported here and not
    // called.
    Component* receiver = target && type_ ? target->getComponent(*type_) : nullptr;
    if (!receiver || !resolved_) {
        problem = "a button binding found no " + component + " on \"" + (target ? target->name() : "null") + "\"";
        return false;
    }
    resolved_->invoke(*receiver, parsed_);
    return true;
}

}  // namespace engine
