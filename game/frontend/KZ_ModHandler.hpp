#pragma once

#include <string>
#include <string_view>

#include "engine/Color.hpp"
#include "engine/Component.hpp"

namespace engine {
class Slider;
class Text;
}

namespace game {

class KZ_MainMenuHandler;
class KZ_ModApplier;

/// The garage's modification panel: its three classes (paint, rims, upgrades), the stat bars and
/// level texts of the car on show, and the operations its buttons run on that car's applier.
class KZ_ModHandler : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;
    void onCreated() override;
    void onFrame() override;

    /// Hides the three class panels and shows the one at `panelPath` (a path from a scene root).
    void ChooseClass(const std::string& panelPath);
    /// Gives the three class buttons their first colour and the one at `buttonPath` the chosen one.
    void CheckButtonColors(const std::string& buttonPath);
    void ChangeChassisColor(engine::Color colour);
    void ChangeWheels(int index);
    void UpgradeSpeed();
    void UpgradeHandling();
    void UpgradeBrake();
    void UpgradeSiren();
    /// Pays `price` out of the saved currency and marks `key` as owned; the caller checks the funds.
    void BuyProperty(int price, const std::string& key);

    static constexpr engine::Color chosenButtonColor{0.65f, 1, 0, 1};
    // White on the lime of the chosen class button cannot be read: its label turns near-black.
    static constexpr engine::Color chosenLabelColor{0.06f, 0.08f, 0.04f, 1};
    static constexpr std::string_view sirenOnLabel = "ON";
    static constexpr std::string_view sirenOffLabel = "OFF";

    engine::Ref<KZ_MainMenuHandler> menuHandler;
    engine::Ref<engine::Object> currentCar;
    engine::Ref<KZ_ModApplier> currentApplier;
    engine::Ref<engine::Object> colorClass;
    engine::Ref<engine::Object> wheelClass;
    engine::Ref<engine::Object> upgradesClass;
    engine::Ref<engine::Object> bodyPaintButton;
    engine::Ref<engine::Object> rimButton;
    engine::Ref<engine::Object> upgradeButton;
    engine::Color orgButtonColor;
    engine::Ref<engine::Slider> speedBar;
    engine::Ref<engine::Slider> handlingBar;
    engine::Ref<engine::Slider> brakeBar;
    engine::Ref<engine::Slider> maxSpeedBar;
    engine::Ref<engine::Slider> maxHandlingBar;
    engine::Ref<engine::Slider> maxBrakeBar;
    engine::Ref<engine::Text> speedUpgradeLevel;
    engine::Ref<engine::Text> handlingUpgradeLevel;
    engine::Ref<engine::Text> brakeUpgradeLevel;
    engine::Ref<engine::Text> sirenUpgradeLevel;

private:
    void followCarOnShow();
    void moveBars();
    void showLevels();
    engine::Object* objectAt(const std::string& path, std::string_view operation) const;
    /// Raises one level by one, up to the ceiling, through `set`, then applies it.
    void upgrade(int level, void (KZ_ModApplier::*set)(int));

    enum class SirenShown { Unknown, On, Off };
    SirenShown sirenShown_ = SirenShown::Unknown;
    engine::Color orgLabelColor_{1, 1, 1, 1};  // the class buttons' own label colour
};

}  // namespace game
