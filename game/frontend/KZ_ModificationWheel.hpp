#pragma once

#include <string>

#include "engine/Component.hpp"
#include "game/frontend/PriceTag.hpp"
#include "game/frontend/ShopItemKey.hpp"

namespace engine {
class Image;
class Text;
}

namespace game {

class KZ_ModHandler;

/// A shop button for one wheel model of the wheel list: buys it, then fits it to the car on show.
class KZ_ModificationWheel : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;
    void onStart() override;
    void onFrame() override;

    void OnClick();

    int wheelIndex = 0;
    bool unlocked = false;
    engine::Ref<engine::Text> priceLabel;
    engine::Ref<engine::Image> priceImage;

private:
    const std::string& ownedKey();

    engine::Ref<KZ_ModHandler> handler_;
    std::string indexText_;
    // The wheel list's entry, read when the button starts.
    int price_ = 0;
    bool listedUnlocked_ = false;
    ShopItemKey ownedKey_{"OwnedWheel"};
    PriceTag priceTag_;
};

}  // namespace game
