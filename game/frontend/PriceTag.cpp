/*
 * Draws a shop button's price or its sold word, rewriting the text only on a change.
 */
#include "game/frontend/PriceTag.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/shared/ShownNumber.hpp"

namespace game {

void PriceTag::show(const engine::Ref<engine::Text>& label, const engine::Ref<engine::Image>& image, bool forSale, int price,
                    std::string_view notForSale) {
    if (image) image->setEnabled(forSale);
    const Shown wanted = forSale ? Shown::Price : Shown::Word;
    // The price matters only while for sale; the initial Nothing matches neither state, so the
    // first call gets through.
    if (wanted == shown_ && (!forSale || price == shownPrice_)) return;
    shown_ = wanted;
    shownPrice_ = price;
    if (!label) return;
    if (forSale) {
        showNumber(label.get(), price);
    } else {
        label->text = notForSale;
    }
}

}  // namespace game
