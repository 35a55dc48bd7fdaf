#pragma once

#include <array>
#include <span>
#include <string_view>

namespace engine {
class Engine;
}

namespace game {

/// The player's options beside the music switch; each name is also its preference key.
enum class GameOption { ControllerType, Bloom, LensFlare, HQLights, Language };
inline constexpr std::array<std::string_view, 5> gameOptionNames = {"ControllerType", "Bloom", "LensFlare", "HQLights",
                                                                    "Language"};
inline std::span<const std::string_view> enumNames(GameOption) { return gameOptionNames; }

/// Reading, saving and applying the options. Every option is 0 or 1: the control scheme (0 keys or
/// gamepad, 1 on-screen steering buttons), bloom and lens flare (0 off, 1 on), the graphics
/// quality (0 low, 1 high) and the language of what the screen shows (0 English, 1 Chinese; by
/// default the system's, as the front end found it).
struct GameOptions {
    static constexpr int screenSteering = 1;

    static std::string_view key(GameOption option) { return gameOptionNames[static_cast<std::size_t>(option)]; }
    /// The saved value; a missing or unusable one reads as the option's default.
    static int value(const engine::Engine& engine, GameOption option);
    /// Saves the value and applies it at once.
    static void set(engine::Engine& engine, GameOption option, int value);
    /// What an option button shows for the value.
    static std::string_view label(GameOption option, int value);
    /// Hands the graphics options and the language to the front end, the sound volumes to the engine.
    static void apply(engine::Engine& engine);
};

}  // namespace game
