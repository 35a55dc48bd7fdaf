#pragma once

namespace engine {

/// The engine's physics, stepped by the frame loop at the fixed step. Implementations dispatch
/// their contact events after the simulation step, inside `step`.
class PhysicsSystem {
public:
    virtual ~PhysicsSystem() = default;
    virtual void step(float seconds) = 0;
};

}  // namespace engine
