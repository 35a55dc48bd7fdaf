/*
 * Works on the saved balance directly and keeps no copy, so add is a read, a clamped sum and a
 * write.
 */
#include "game/shared/SavedCurrency.hpp"

#include "engine/Preferences.hpp"
#include "game/shared/ClampedSum.hpp"

namespace game {

int SavedCurrency::amount() const { return preferences_.getInt(preferenceKey); }

void SavedCurrency::set(int amount) { preferences_.setInt(preferenceKey, amount); }

void SavedCurrency::add(int change) { set(clampedSum(amount(), change)); }

}  // namespace game
