#pragma once

#include <array>
#include <string_view>

#include "engine/Component.hpp"
#include "game/shared/WatchedPreference.hpp"

namespace engine {
class Text;
}

namespace game {

/// Shows the chosen play mode in the garage ("MODE: ONE WAY"), also as it changes.
class ModeLabel : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;
    void onCreated() override;
    void onFrame() override;

    /// What it shows for each mode index; a saved index that is no mode shows the first, as a match
    /// without a mode of its own plays it.
    static constexpr std::array<std::string_view, 4> labels = {"MODE: ONE WAY", "MODE: TWO WAY",
                                                               "MODE: TIME ATTACK", "MODE: BOMB"};

    engine::Ref<engine::Text> label;  // its own text when the scene names none

private:
    void show();

    WatchedPreference mode_{"SelectedModeIndex"};
};

}  // namespace game
