#pragma once

#include "engine/Component.hpp"
#include "game/shared/TimedCall.hpp"
#include "game/signals/EnemySignals.hpp"

namespace engine {
class Collider;
}

namespace game {

/// The turbo ram, on every enemy and traffic car: while the player's nitrous is on (the car's own
/// frame step enables this component only then), the player's car touching this car throws it up
/// and forward, spinning, and parks it 0.3 s later.
class turboDestroyTrigger : public engine::Component, public signals::turboDestroyTrigger {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;

    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;

    void find();
    void resetValues();
    void disableColliders();
    void enableColliders();

    static constexpr float findDelay = 2.0f;
    static constexpr float flightTime = 0.3f;
    static constexpr float riseHeight = 5.0f;
    static constexpr float forwardPerFrame = 2.0f;
    static constexpr float spinDegreesPerSecond = 200.0f;
    static constexpr engine::Vec3 parkedPosition{0, 0.8f, 0};

    bool isEnemy = false;
    bool isTraffic = false;
    engine::Ref<engine::Collider> boxcollider1;
    bool destroyCar = false;
    float smoothValue = 1;

private:
    /// True when the touching collider meets the car's body, not only another of its triggers.
    bool touchesBody(const engine::Collider& other) const;
    void flyOneFrame();
    void setBodyEnabled(bool enabled);
    void setAnimatorEnabled(bool enabled);

    TimedCall resetValuesCall_{Type, "resetValues"};
    bool resetPending_ = false;
};

}  // namespace game
