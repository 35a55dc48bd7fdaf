#pragma once

#include <vector>

#include "engine/Component.hpp"

namespace game {

/// The endless highway: a fixed chain of road pieces laid along +z, each piece the camera has left
/// two lengths behind moved forward by the length of the whole chain.
class KZ_RoadPooling : public engine::Component {
public:
    /// One kind of road piece.
    struct RoadObjects {
        engine::Ref<engine::Object> roadObject;
        void describeFields(engine::FieldVisitor& v) { v("roadObject", roadObject); }
    };

    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;
    std::string checkLoaded() override;
    void onCreated() override;
    void onStart() override;
    void onFrame() override;

    /// Length along z of road piece kind `roadIndex`, measured from its visible parts.
    float GetRoadLength(int roadIndex) const;
    void CreateRoads();
    void AnimateRoads();

    engine::Ref<engine::Object> reference;  // the main camera
    bool animateNow = true;
    int roadAmountInPool = 10;
    std::vector<float> roadLength;
    int asphaltLayer = 0;  // layer mask
    std::vector<RoadObjects> roadObjects;
    std::vector<engine::Ref<engine::Object>> roads;
    float roadWidth = 13.5f;  // for drawing an outline only
    int index = 0;
    /// Template of a barrier kept across the road where the chain begins, so that nothing drives off
    /// its start; optional.
    engine::Ref<engine::Object> roadEndBarrier;
    engine::Ref<engine::Object> roadEnd;  // the barrier made from it

private:
    void findReference();
    int kindCount() const { return static_cast<int>(roadObjects.size()); }
    void advanceIndex();
    /// Moves the barrier to the start of the piece furthest back.
    void placeBarrier();
};

}  // namespace game
