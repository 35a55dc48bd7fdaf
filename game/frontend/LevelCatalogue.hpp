#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace engine {
class Random;
}

namespace game {

/// What a level button writes into the shared match state for its level.
struct LevelParameters {
    int number;                  // 1 to 10
    std::string_view operation;  // the button's operation, also the text reported to the host
    float timeLimit;             // seconds
    int killTarget;
    std::optional<int> enemyKinds;  // levels without one keep the last launch's value
    int allowance;                  // delayed nitrous, missile and monster-kill spawns, each
    bool clearsCoins;
};

/// The ten levels; there is no level file, each level's parameters are constants here.
struct LevelCatalogue {
    static constexpr float turboSpawnTime = 80;
    static constexpr float missileSpawnTime = 70;
    static constexpr float monsterKillSpawnTime = 100;

    static constexpr std::array<LevelParameters, 10> levels{{
        {1, "Level1", 200, 8, 1, 1, true},
        {2, "Level02", 200, 8, 2, 2, true},
        {3, "Level03", 104, 10, std::nullopt, 3, true},
        {4, "Level04", 100, 15, std::nullopt, 3, false},
        {5, "Level05", 100, 15, std::nullopt, 3, false},
        {6, "Level06", 100, 18, std::nullopt, 3, false},
        {7, "Level07", 100, 20, std::nullopt, 3, false},
        {8, "Level08", 100, 20, std::nullopt, 3, false},
        {9, "Level09", 100, 22, std::nullopt, 3, false},
        {10, "Level10", 100, 25, std::nullopt, 3, false},
    }};

    /// The parameters of level `number`, 1 to 10.
    static const LevelParameters& level(int number) { return levels.at(number - 1); }
    /// The level after `number`; none after the last, or for a number that is no level.
    static const LevelParameters* next(int number) {
        return number >= 1 && number < static_cast<int>(levels.size()) ? &levels[static_cast<std::size_t>(number)] : nullptr;
    }
    /// The gameplay scene a launch of the level loads: level 1 always scene 1, the others scene 2, 3
    /// or 4 with equal chance.
    static int chooseScene(const LevelParameters& level, engine::Random& random);
    /// Writes the level's parameters, and those common to all levels, into the shared match state.
    static void writeMatchParameters(const LevelParameters& level);
};

}  // namespace game
