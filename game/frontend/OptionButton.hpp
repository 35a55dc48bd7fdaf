#pragma once

#include <cstdint>

#include "engine/Component.hpp"
#include "game/frontend/GameOptions.hpp"

namespace engine {
class Text;
}

namespace game {

/// An options-screen button for one option: each press switches it, saved and applied at once; its
/// label shows the current choice, also when the option changes elsewhere.
class OptionButton : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;
    void onCreated() override;
    void onFrame() override;

    void Toggle();

    GameOption option = GameOption::ControllerType;
    engine::Ref<engine::Text> label;  // the button's own text when the scene names none

private:
    void showChoice();

    std::uint64_t shownRevision_ = 0;
    bool shown_ = false;
};

}  // namespace game
