#pragma once

#include "engine/Component.hpp"
#include "game/enemies/EnemyGun.hpp"

namespace game {

/// A stand-alone enemy gun that fires every `firePeriod` seconds from its creation, whatever is ahead.
class enemy_bullets : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override { gun.describeFields(v); }

    void onCreated() override;

    void createList_bullets();
    void enableBullets();

    static constexpr float firePeriod = 0.2f;

    EnemyGun gun;
};

}  // namespace game
