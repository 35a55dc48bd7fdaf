#include "game/pickups/pickupAnnouncer.hpp"

namespace game {

const engine::ComponentType pickupAnnouncer::Type = engine::ComponentType::of<pickupAnnouncer>("pickupAnnouncer");

void pickupAnnouncer::describeSharedFields(engine::FieldVisitor& visit) {
    visit("condition", condition);
}

}  // namespace game
