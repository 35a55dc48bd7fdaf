#pragma once

#include "engine/Component.hpp"
#include "game/driving/CarWreck.hpp"
#include "game/signals/TrafficSignals.hpp"

namespace game {

/// A traffic car's damage: player and enemy bullets wear it down against its own hit count, a
/// missile or a monster kill destroys it.
class trafficCar_healthManager : public engine::Component, public signals::trafficCar_healthManager {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;

    void onCreated() override;
    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;

    void resetCar();

    int number_of_hits = 0;
    int carHitThreshold_value = 100;
    CarWreck wreck;

private:
    /// One more bullet hit; true when it was one too many and the car is wrecked.
    bool wornOut();
    void wreckCar();
};

}  // namespace game
