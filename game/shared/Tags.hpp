/*
 * Holds the tag texts in one place so that components compare against the same spelling. The text
 * is what counts, not the constant's name: hitTrafficCar stands for "temp", and missile for
 * "mesile".
 */
#pragma once

#include <string_view>

namespace game {

/// The scene tags the game's components test.
namespace tags {
inline constexpr std::string_view player = "Player";
inline constexpr std::string_view enemy = "enemy";
inline constexpr std::string_view trafficCars = "traffic cars";
inline constexpr std::string_view hitTrafficCar = "temp";
inline constexpr std::string_view playerBullets = "bullets";
inline constexpr std::string_view enemyBullets = "enemy bullets";
inline constexpr std::string_view missile = "mesile";
inline constexpr std::string_view gameplayCanvas = "gameplay canvas";
}  // namespace tags

}  // namespace game
