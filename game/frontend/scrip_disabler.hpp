#pragma once

#include "engine/Component.hpp"
#include "game/signals/FrontendSignals.hpp"

namespace game {

/// Switches a player car between its garage look (show tyres, combat off) and its match set-up.
class scrip_disabler : public engine::Component, public signals::scrip_disabler {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;
    void onStart() override;

    engine::Ref<engine::Object> garage_tyres;
    engine::Ref<engine::Object> gamePlay_tyres;

};

}  // namespace game
