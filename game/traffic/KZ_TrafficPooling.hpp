#pragma once

#include <vector>

#include "engine/Component.hpp"
#include "game/driving/RoadLanes.hpp"
#include "game/traffic/TrafficRoster.hpp"

namespace engine {
class Engine;
}

namespace physics {
class BoxCollider;
}

namespace game {

class KZ_TrafficCar;
class enemyCar_AI;
class CarDriver;

/// Keeps the highway full with a fixed set of traffic cars: each car that falls behind the camera or
/// runs too far ahead is put back on a random lane ahead. Holds the lane markers every car steers by.
class KZ_TrafficPooling : public RoadLanes {
public:
    /// One kind of traffic car in the pool recipe.
    struct TrafficCars {
        engine::Ref<engine::Object> trafficCar;  // template carrying KZ_TrafficCar
        int frequence = 0;                     // copies in the pool
        void describeFields(engine::FieldVisitor& v) {
            v("trafficCar", trafficCar);
            v("frequence", frequence, engine::Quantity::copies);
        }
    };

    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;
    std::string checkLoaded() override;
    void onStart() override;
    void onFrame() override;

    /// The scene's pool (also while its object is held back); null when the scene has none.
    static KZ_TrafficPooling* Instance(engine::Engine& engine);
    /// Recycling runs once the match has started.
    bool animateNow() const;

    void CreateTraffic();
    void AnimateTraffic();
    void ReAlignTraffic(KZ_TrafficCar& realignableObject, float y);
    /// Whether the sensing volume `trafficCarBound` overlaps that of another car on the road (the
    /// pool's cars and the enemy cars there were when the pool was made).
    bool CheckIfClipping(const physics::BoxCollider& trafficCarBound) const;
    void changeFrequency();

    // Told by the pool's cars as they come on the road and leave it (whoever turns them on or off).
    void carOnRoad(const KZ_TrafficCar& car);
    void carOffRoad(const KZ_TrafficCar& car);

    static constexpr float behindWindow = 15.0f;
    static constexpr float aheadWindow = 325.0f;
    static constexpr int nearestPlacement = 100;
    static constexpr int farthestPlacement = 299;

    engine::Ref<engine::Object> reference;        // the main camera
    float currenty = 0;
    std::vector<TrafficCars> trafficCars;
    std::vector<engine::Ref<KZ_TrafficCar>> _trafficCars;

private:
    static inline engine::Ref<KZ_TrafficPooling> instance;

    void orientByMode(engine::Object& car) const;
    void rosterCars();
    bool rosterCurrent() const { return roster_.size() == _trafficCars.size(); }
    /// Whether the roster knows `car` by its seat.
    bool seated(const KZ_TrafficCar& car) const;
    bool clips(const physics::BoxCollider& placed, const engine::Object& owner, const CarDriver& driver) const;

    std::vector<engine::Ref<enemyCar_AI>> enemies_;
    TrafficRoster roster_;
    std::vector<std::uint32_t> due_;  // the cars to place again this frame
};

}  // namespace game
