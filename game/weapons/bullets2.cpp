#include "game/weapons/bullets2.hpp"

namespace game {

const engine::ComponentType bullets2::Type = engine::ComponentType::of<bullets2>("bullets2");

void bullets2::describeSharedFields(engine::FieldVisitor& visit) {
    visit("isBullethit_player", isBullethit_player);
}

}  // namespace game
