#pragma once

#include "engine/Component.hpp"

namespace engine {
class Text;
}

namespace vehicle {

class VehicleController;

/// The on-screen dashboard: the followed car's speed in km/h as text, and a needle turned with it.
/// Without a car set it follows the car that published its body last (the player's car).
class VehicleDashboard : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;

    /// Follow the newest car again (the gameplay handler's spawn event).
    void onPlayerSpawned() { vehicle = nullptr; }
    void onFrame() override;
    /// The speed now shown, in whole km/h.
    int shownSpeed() const { return shown_; }

    engine::Ref<VehicleController> vehicle;
    engine::Ref<engine::Text> speedText;
    engine::Ref<engine::Object> needle;  // turned about its own z
    float needleAtRest = 120;          // degrees at 0 km/h
    float needleAtTop = -120;          // degrees at needleTopSpeed
    float needleTopSpeed = 260;

private:
    VehicleController* newestVehicle() const;
    int shown_ = -1;
};

}  // namespace vehicle
