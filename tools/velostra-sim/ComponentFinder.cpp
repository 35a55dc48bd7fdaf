/*
 * Turns the class names and TYPE#N words of a script into engine objects. A name first goes
 * through the engine's table of component types, and the type found then drives a walk over the
 * engine's component list or a call to its own search. Destroyed components are passed over in the
 * walks here. Look-ups that must yield a reference throw CommandError instead of returning null.
 */
#include "tools/velostra-sim/ComponentFinder.hpp"

#include <string>

#include "engine/Engine.hpp"
#include "engine/NumberText.hpp"
#include "tools/velostra-sim/CommandError.hpp"

namespace sim {

namespace {

bool counts(const engine::Component& c, const engine::ComponentType& type) {
    return !c.destroyed() && c.type().isA(type);
}

// Takes the whole word as well as the digits so that the error can quote what the script wrote:
// "Car#-1" is refused with the full "Car#-1" in the message.
int parseIndex(std::string_view text, std::string_view typeAndIndex) {
    const std::optional<int> index = engine::parseWholeNumber<int>(text);
    if (!index || *index < 0)
        throw CommandError("\"" + std::string(typeAndIndex) + "\": expected TYPE#N with N a whole number from 0");
    return *index;
}

}  // namespace

const engine::ComponentType& ComponentFinder::type(std::string_view name) const {
    const engine::ComponentType* found = engine_.componentTypes().find(name);
    if (!found) throw CommandError("no component class \"" + std::string(name) + "\"");
    return *found;
}

engine::Component& ComponentFinder::component(std::string_view typeAndIndex) const {
    // Without a '#', find gives npos and substr(0, npos) is the whole word, so both forms share
    // the type look-up.
    const std::size_t hash = typeAndIndex.find('#');
    const engine::ComponentType& wanted = type(typeAndIndex.substr(0, hash));
    if (hash != std::string_view::npos) {
        const int index = parseIndex(typeAndIndex.substr(hash + 1), typeAndIndex);
        if (engine::Component* found = nth(wanted, index)) return *found;
        throw CommandError("there are fewer than " + std::to_string(index + 1) + " " + std::string(wanted.name) +
                           " components");
    }
    if (engine::Component* found = engine_.findComponent(wanted)) return *found;
    if (engine::Component* found = engine_.findComponent(wanted, true)) return *found;
    throw CommandError("there is no " + std::string(wanted.name) + " component");
}

int ComponentFinder::countActive(const engine::ComponentType& type) const {
    int count = 0;
    for (const engine::Component* c : engine_.components()) {
        if (counts(*c, type) && c->object().activeInHierarchy()) ++count;
    }
    return count;
}

engine::Component* ComponentFinder::nth(const engine::ComponentType& type, int index) const {
    for (engine::Component* c : engine_.components()) {
        // The index drops only on a match, because && skips the decrement otherwise. For index 1
        // the first match compares 1 and leaves 0, and the second compares 0 and is returned.
        if (counts(*c, type) && index-- == 0) return c;
    }
    return nullptr;
}

}  // namespace sim
