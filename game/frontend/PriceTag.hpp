#pragma once

#include <string_view>

#include "engine/Ref.hpp"

namespace engine {
class Image;
class Text;
}

namespace game {

/// The price on a shop button: the price beside its coin image while the item is for sale, a word
/// ("UNLOCKED", "UPGRADED") without the image once it is not. Texts change only when the state does.
class PriceTag {
public:
    static constexpr std::string_view unlockedWord = "UNLOCKED";
    static constexpr std::string_view upgradedWord = "UPGRADED";

    void show(const engine::Ref<engine::Text>& label, const engine::Ref<engine::Image>& image, bool forSale, int price,
              std::string_view notForSale);

private:
    enum class Shown { Nothing, Price, Word };
    Shown shown_ = Shown::Nothing;
    int shownPrice_ = 0;
};

}  // namespace game
