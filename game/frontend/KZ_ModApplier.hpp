#pragma once

#include <string>

#include "engine/Color.hpp"
#include "engine/Component.hpp"
#include "vehicle/VehicleController.hpp"


namespace game {

/// A car's modifications: loads them from the preferences when the car is created, applies the stat
/// levels, wheel model, paint and siren to the car, and stores them back.
class KZ_ModApplier : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;
    void onCreated() override;
    void onEnabled() override;
    void onFrame() override;

    static constexpr int maxLevel = 5;

    int speedLevel() const { return _speedLevel; }
    int handlingLevel() const { return _handlingLevel; }
    int brakeLevel() const { return _brakeLevel; }
    // Levels of 6 or more are ignored.
    void setSpeedLevel(int level);
    void setHandlingLevel(int level);
    void setBrakeLevel(int level);

    void UpdateStats();
    void ToggleSiren();

    /// The preference key of this car for `what` ("SpeedLevel"): the car object's name, then `what`.
    std::string key(std::string_view what) const;
    vehicle::VehicleController* controller() const { return carController.get(); }

    int _speedLevel = 0;
    int _handlingLevel = 0;
    int _brakeLevel = 0;
    float defMaxSpeed = 0;
    float defHandling = 0;
    float defMaxBrake = 0;
    float maxUpgradeSpeed = 0;
    float maxUpgradeHandling = 0;
    float maxUpgradeBrake = 0;
    engine::Ref<engine::Object> selectedWheel;  // template
    int wheelIndex = 0;
    engine::Color bodyColor{0, 0, 0, 0};
    bool isSirenPurchased = false;
    bool isSirenAttached = false;
    engine::Ref<engine::Object> attachedFrontSiren;
    engine::Ref<engine::Object> attachedRearSiren;

private:
    void loadModifications();
    void applyLevels();
    void CreateSiren();
    void applyWheelModel();
    void paintBody();
    void storeModifications();
    void setSirenGroupsActive(bool active);

    engine::Ref<vehicle::VehicleController> carController;
};

}  // namespace game
