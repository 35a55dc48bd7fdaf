/*
 * Turns the saved car choice into a list index: with five cars, 4 stays 4, while 5 and -1 become
 * 0.
 */
#include "game/shared/SelectedPlayerCar.hpp"

#include "engine/Preferences.hpp"

namespace game {

int SelectedPlayerCar::inRange(int stored, std::size_t carCount) {
    if (stored < 0 || static_cast<std::size_t>(stored) >= carCount) return 0;
    return stored;
}

int SelectedPlayerCar::index(const engine::Preferences& preferences, std::size_t carCount) {
    return inRange(preferences.getInt(preferenceKey), carCount);
}

}  // namespace game
