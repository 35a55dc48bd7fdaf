#pragma once

#include <string_view>

namespace engine {
class Image;
class Text;
}

namespace game {

/// The price on a shop button: the price beside its coin image while the item is for sale, a word
/// ("UNLOCKED", "UPGRADED") without the image once it is not. Texts change only when the state does.
class PriceTag {
public:
    void show(engine::Text* label, engine::Image* image, bool forSale, int price, std::string_view notForSale);

private:
    enum class Shown { Nothing, Price, Word };
    Shown shown_ = Shown::Nothing;
    int shownPrice_ = 0;
};

}  // namespace game
