#pragma once

#include "engine/Field.hpp"
#include "engine/Ref.hpp"

namespace engine {
class Component;
class Object;
}  // namespace engine

namespace game {

/// What enemy and traffic cars share when they are wrecked: the requests for an explosion and for
/// coins at the car, and the monster kill's own explosion with its latch.
struct CarWreck {
    static void requestExplosionAt(engine::Object& car);
    static void requestCoinsAt(engine::Object& car);

    void describeFields(engine::FieldVisitor& v);
    /// Makes this car's own copy of the monster-kill explosion, parked.
    void create(engine::Component& car);
    /// While a monster kill fires and the latch is ready: closes it, shows the explosion at the car
    /// and schedules the car's `resetCar`. True when it did.
    bool blastOnMonsterKill(engine::Component& car);
    /// Ends the blast: the latch is ready again and the car parked.
    void reset(engine::Component& car);

    static constexpr float blastTime = 0.5f;

    engine::Ref<engine::Object> mkill_explosionEffect;  // template
    engine::Ref<engine::Object> temp_explosion;
    bool updateCondition = true;
};

}  // namespace game
