#pragma once

#include "engine/Component.hpp"

namespace game {

/// Diagnostic: logs what enters its trigger, and whether it is a player bullet.
class bulletDeActivator_script : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
