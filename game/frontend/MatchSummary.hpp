#pragma once

#include "engine/Component.hpp"

namespace engine {
class Text;
}

namespace game {

/// What an end screen tells about the match each time it is shown: why it was lost, the kills
/// against the target and the time left; on the win screen, NEXT LEVEL only when there is one.
class MatchSummary : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;
    void onEnabled() override;

    // Texts it writes, as the game writes them; a front end may show them in the player's language.
    static constexpr std::string_view timeRanOut = "TIME RAN OUT";
    static constexpr std::string_view carWrecked = "CAR WRECKED";

    engine::Ref<engine::Text> reason;
    engine::Ref<engine::Text> kills;
    engine::Ref<engine::Text> timeLeft;
    engine::Ref<engine::Object> nextLevel;
};

}  // namespace game
