#pragma once

#include "engine/Component.hpp"

namespace game {

/// The level list's own BACK, for when the list is up without the garage's controls (coming back
/// from a match to choose another level): shown only while those controls, which carry a BACK of
/// their own, are hidden.
class LevelListBack : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;
    void onFrame() override;

    engine::Ref<engine::Object> backButton;
    engine::Ref<engine::Object> garageControls;
};

}  // namespace game
