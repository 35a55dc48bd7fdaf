#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/Color.hpp"
#include "engine/Component.hpp"
#include "game/frontend/PriceTag.hpp"
#include "game/frontend/ShopItemKey.hpp"

namespace engine {
class Image;
class Text;
}

namespace game {

class KZ_ModHandler;

enum class PickedColor { Orange, Red, Green, Blue, Yellow, Black, White, Cyan, Magenta, Pink };
inline constexpr std::array<std::string_view, 10> pickedColorNames = {
    "Orange", "Red", "Green", "Blue", "Yellow", "Black", "White", "Cyan", "Magenta", "Pink"};
inline std::span<const std::string_view> enumNames(PickedColor) { return pickedColorNames; }

/// A shop button for one body colour: the first press buys it, a press once owned paints it.
class KZ_ModificationColor : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;
    void onStart() override;
    void onFrame() override;

    void OnClick();

    /// The colour's value (r, g, b, a).
    static engine::Color colorOf(PickedColor picked);

    PickedColor _pickedColor = PickedColor::Orange;
    int colorPrice = 0;
    bool unlocked = false;
    engine::Ref<engine::Text> priceLabel;
    engine::Ref<engine::Image> priceImage;

private:
    const std::string& ownedKey();

    engine::Ref<KZ_ModHandler> handler_;
    ShopItemKey ownedKey_{"OwnedColor"};
    PriceTag priceTag_;
};

}  // namespace game
