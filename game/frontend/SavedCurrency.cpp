/*
 * Reads and writes the player's currency as one integer preference.
 */
#include "game/frontend/SavedCurrency.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/Preferences.hpp"

namespace game {

int SavedCurrency::amount() const { return preferences_.getInt(preferenceKey); }

void SavedCurrency::set(int amount) { preferences_.setInt(preferenceKey, amount); }

void SavedCurrency::add(int change) {
    // Summed in 64 bits and clamped: 2147483647 plus 1 stays 2147483647 instead of overflowing.
    const std::int64_t sum = static_cast<std::int64_t>(amount()) + change;
    set(static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

}  // namespace game
