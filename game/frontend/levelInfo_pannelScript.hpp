#pragma once

#include "engine/Component.hpp"

namespace engine {
class Text;
}

namespace game {

/// The briefing panel of a gameplay scene: holds enemies and traffic back until the player presses start.
class levelInfo_pannelScript : public engine::Component {
public:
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

    engine::Text* totalTime = nullptr;
    engine::Text* totalEnemies = nullptr;
    engine::Text* totalTurbos = nullptr;
    engine::Text* totalMesiles = nullptr;
    engine::Text* totalMkills = nullptr;
    engine::Object* gameManager = nullptr;
    engine::Object* trafficpooling = nullptr;
    engine::Object* healthBar = nullptr;
    engine::Object* ammoBar = nullptr;
    engine::Object* coinText = nullptr;
    engine::Object* enemykilledText = nullptr;
    engine::Object* timeText = nullptr;
    engine::Object* image1 = nullptr;
    engine::Object* image2 = nullptr;
    engine::Object* button = nullptr;

private:
    void setMatchDisplayShown(bool shown);
    void showLevelTargets();
    void showEquipment(int selectedCar);
};

}  // namespace game
