#include "game/pickups/mesileUpgrade_Script.hpp"

namespace game {

const engine::ComponentType mesileUpgrade_Script::Type = engine::ComponentType::of<mesileUpgrade_Script>("mesileUpgrade_Script");

void mesileUpgrade_Script::describeSharedFields(engine::FieldVisitor& visit) {
    visit("ismesile", ismesile);
}

}  // namespace game
