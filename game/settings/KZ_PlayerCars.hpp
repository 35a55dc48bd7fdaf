#pragma once

#include <string_view>
#include <vector>

#include "engine/Asset.hpp"

namespace engine {
class Engine;
class Object;
}

namespace game {

/// The player cars in garage order; the index into `cars` is the car index used everywhere.
class KZ_PlayerCars : public engine::Asset {
public:
    struct Car {
        engine::Ref<engine::Object> playerCar;  // template
        float maxSpeed = 0;
        float maxHandling = 0;
        float maxBraking = 0;
        bool unlocked = false;
        int price = 25000;

        void describeFields(engine::FieldVisitor& v);
    };

    static constexpr std::string_view resourcePath = "KZ_Assets/KZ_PlayerCars";
    /// The car list of this engine's assets folder, loaded on first use; null when missing or broken.
    static KZ_PlayerCars* Instance(engine::Engine& engine);

    std::string_view typeName() const override { return "KZ_PlayerCars"; }
    void describeFields(engine::FieldVisitor& v) override;

    /// The entry at `index`, or null outside the list.
    const Car* car(int index) const;

    engine::Ref<engine::Object> bombedVehicleForBombMode;  // template
    std::vector<Car> cars;
};

}  // namespace game
