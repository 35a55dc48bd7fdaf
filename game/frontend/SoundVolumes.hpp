#pragma once

#include <array>
#include <span>
#include <string_view>

namespace engine {
class Engine;
}

namespace game {

/// The player's two sound levels: the music, and every other sound (effects).
enum class SoundVolume { Music, Effects };
inline constexpr std::array<std::string_view, 2> soundVolumeNames = {"Music", "Effects"};
inline std::span<const std::string_view> enumNames(SoundVolume) { return soundVolumeNames; }

/// Reading, saving and applying the sound levels: whole percents, 0 to 100, full by default, saved
/// as the preferences "MusicVolume" and "EffectsVolume". They sit under the "musickey" switch, which
/// keeps what it does.
struct SoundVolumes {
    static constexpr int full = 100;
    static constexpr int step = 10;

    static std::string_view key(SoundVolume volume);
    /// The saved percent; a missing one reads as full, one out of range as the nearer end.
    static int percent(const engine::Engine& engine, SoundVolume volume);
    /// Saves the percent (brought into 0 to 100) and applies it at once.
    static void set(engine::Engine& engine, SoundVolume volume, int percent);
    /// Hands both saved levels to the engine's sound mix.
    static void apply(engine::Engine& engine);
};

}  // namespace game
