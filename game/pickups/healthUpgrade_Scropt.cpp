#include "game/pickups/healthUpgrade_Scropt.hpp"

namespace game {

const engine::ComponentType healthUpgrade_Scropt::Type = engine::ComponentType::of<healthUpgrade_Scropt>("healthUpgrade_Scropt");

void healthUpgrade_Scropt::describeSharedFields(engine::FieldVisitor& visit) {
    visit("isHealthUpgraded", isHealthUpgraded);
}

}  // namespace game
