#pragma once

namespace physics {
class PhysicsWorld;
}

namespace game {

/// The cars' sensing volumes look only for car bodies: not the road, bullets, pick-ups or each other.
void setUpTrafficLayers(physics::PhysicsWorld& world);

}  // namespace game
