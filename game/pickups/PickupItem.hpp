#pragma once

#include "engine/Field.hpp"
#include "engine/Ref.hpp"

namespace engine {
class Collider;
class Component;
class Object;
}  // namespace engine

namespace game {

/// What every pick-up kind shares: its visible model, collection by the player's car, and the
/// hide that follows half a second later. Each kind holds one and adds its own action.
struct PickupItem {
    static constexpr float hideDelay = 0.5f;

    void describeFields(engine::FieldVisitor& v);
    /// The pick-up was activated: its model shows and it may be collected again.
    void placed();
    /// True when `other` is part of the player's car and the pick-up was not collected since it was
    /// placed: the pick-up effect is asked for, the model hidden and the owner's `hideEffect` scheduled.
    bool collect(engine::Component& pickup, const engine::Collider& other);
    /// Shows the model again and parks the pick-up.
    void park(engine::Component& pickup) const;

    engine::Ref<engine::Object> colliderModel;

private:
    // A car touches with several colliders at once; one drive-through collects once.
    bool collected_ = false;
};

}  // namespace game
