#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/Component.hpp"
#include "game/frontend/PriceTag.hpp"

namespace engine {
class Image;
class Text;
}

namespace game {

class KZ_ModApplier;
class KZ_ModHandler;

enum class UpgradeClass { Speed, Handling, Brake, Siren };
inline constexpr std::array<std::string_view, 4> upgradeClassNames = {"Speed", "Handling", "Brake", "Siren"};
inline std::span<const std::string_view> enumNames(UpgradeClass) { return upgradeClassNames; }

/// A shop button that sells one level of a stat, or the siren (and then switches it on and off).
class KZ_ModificationUpgrade : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;
    void onStart() override;
    void onFrame() override;

    void OnClick();

    UpgradeClass upgradeClass = UpgradeClass::Speed;
    int upgradePrice = 0;
    bool fullyUpgraded = false;
    engine::Ref<KZ_ModApplier> applier;  // given by the car on show when it is enabled
    engine::Ref<engine::Text> priceLabel;
    engine::Ref<engine::Image> priceImage;

private:
    /// The upgraded level of the stat, or 1 for a bought siren and 0 for one not bought.
    int level() const;
    void charge(int currency);

    engine::Ref<KZ_ModHandler> handler_;
    PriceTag priceTag_;
};

}  // namespace game
