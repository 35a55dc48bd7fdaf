#pragma once

#include <cstddef>
#include <string_view>

namespace engine {
class Preferences;
}

namespace game {

/// The player's car choice as saved in the preferences, and its use as an index into the car list.
struct SelectedPlayerCar {
    static constexpr std::string_view preferenceKey = "SelectedPlayerCarIndex";

    /// `stored` as an index into a list of `carCount` cars. A value outside the list (the list has
    /// shrunk since it was saved, or the save was edited) falls back to car 0, the default choice.
    /// An empty list has no valid index: callers check for it before indexing.
    static int inRange(int stored, std::size_t carCount);
    /// The saved choice brought into range of a list of `carCount` cars.
    static int index(const engine::Preferences& preferences, std::size_t carCount);
};

}  // namespace game
