#pragma once

#include "engine/Component.hpp"
#include "game/driving/CarWreck.hpp"
#include "game/signals/EnemySignals.hpp"

namespace game {

/// Decides when an enemy car is destroyed: bullets wear it down against its threshold (the hit
/// count is shared by all enemies), a missile or a monster kill destroys it at once.
class enemyCar_helth : public engine::Component, public signals::enemyCar_helth {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;

    void onCreated() override;
    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;

    void resetCar();

    int carHitThreshold_value = 50;
    CarWreck wreck;

private:
    void takeBullet(engine::Object& bullet);
    void takeMissile(engine::Object& missile);
    /// Shot to pieces: explosion and coins at the car, the kill signal, the car parked.
    void destroy();
};

}  // namespace game
