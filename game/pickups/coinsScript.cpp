#include "game/pickups/coinsScript.hpp"

namespace game {

const engine::ComponentType coinsScript::Type = engine::ComponentType::of<coinsScript>("coinsScript");

void coinsScript::describeSharedFields(engine::FieldVisitor& visit) {
    visit("coinhIt", coinhIt);
}

}  // namespace game
