/*
 * Declares a component that ties a group of text labels and scene objects to two timings and a
 * placeholder text. The scene links arrive as engine::Ref fields through describeFields, while the
 * button and animation steps are public methods and the display helpers stay private.
 */
#pragma once

#include <string_view>

#include "engine/Component.hpp"

namespace engine {
// The Ref members get by with this declaration; code that touches a label's contents must include
// the full Text header.
class Text;
}

namespace game {

/// The briefing panel of a gameplay scene: holds enemies and traffic back until the player presses start.
class levelInfo_pannelScript : public engine::Component {
public:
    // Declared here without a value, so one source file must define it; type() returns that same
    // object for each instance.
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;
    void onStart() override;

    void activateButton();
    void buttonPressed();
    void deActivate();
    void startAnimation();

    static constexpr float buttonDelay = 5.0f;
    static constexpr float closingTime = 1.0f;
    static constexpr std::string_view noSpecialPickups = "无";  // the counts of a car without special pick-ups

    engine::Ref<engine::Text> totalTime;
    engine::Ref<engine::Text> totalEnemies;
    engine::Ref<engine::Text> totalTurbos;
    engine::Ref<engine::Text> totalMesiles;
    engine::Ref<engine::Text> totalMkills;
    engine::Ref<engine::Object> gameManager;
    engine::Ref<engine::Object> trafficpooling;
    engine::Ref<engine::Object> healthBar;
    engine::Ref<engine::Object> ammoBar;
    engine::Ref<engine::Object> coinText;
    engine::Ref<engine::Object> enemykilledText;
    engine::Ref<engine::Object> timeText;
    engine::Ref<engine::Object> image1;
    engine::Ref<engine::Object> image2;
    engine::Ref<engine::Object> button;

private:
    void setMatchDisplayShown(bool shown);
    void showLevelTargets();
    void showEquipment(int selectedCar);
};

}  // namespace game
