#pragma once

#include "engine/Component.hpp"
#include "game/shared/WatchedPreference.hpp"
#include "game/frontend/GameOptions.hpp"

namespace game {

/// Shows the match screen's steering buttons while the control scheme is on-screen steering, and
/// hides them (steering by keys or gamepad) otherwise, following the option as it changes.
class ControlSchemeSwitch : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override { v("screenSteering", screenSteering); }
    void onCreated() override { follow(true); }
    void onFrame() override { follow(false); }

    engine::Ref<engine::Object> screenSteering;

private:
    void follow(bool always);

    WatchedPreference scheme_{GameOptions::key(GameOption::ControllerType)};
};

}  // namespace game
