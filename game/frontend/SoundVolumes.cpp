/*
 * Keeps two percents in the preferences and hands them to the engine's sound mix as fractions from
 * 0 to 1. Reads and writes pass through the same clamp, so a stored 130 reads as 100 and reaches
 * the mix as 1.0.
 */
#include "game/frontend/SoundVolumes.hpp"

#include <algorithm>

#include "engine/Engine.hpp"

namespace game {

namespace {

// Indexed by SoundVolume, so the order must match the enum.
constexpr std::array<std::string_view, 2> keys = {"MusicVolume", "EffectsVolume"};

int inRange(int percent) { return std::clamp(percent, 0, SoundVolumes::full); }

float level(const engine::Engine& engine, SoundVolume volume) {
    // The cast comes before the division: 50 gives 0.5, where whole numbers would give 0.
    return static_cast<float>(SoundVolumes::percent(engine, volume)) / SoundVolumes::full;
}

}  // namespace

std::string_view SoundVolumes::key(SoundVolume volume) { return keys[static_cast<std::size_t>(volume)]; }

int SoundVolumes::percent(const engine::Engine& engine, SoundVolume volume) {
    return inRange(engine.preferences().getInt(key(volume), full));
}

void SoundVolumes::set(engine::Engine& engine, SoundVolume volume, int percent) {
    const int kept = inRange(percent);
    // An unchanged level is not written again, but a missing key is, even for 100, which it
    // already reads as.
    if (SoundVolumes::percent(engine, volume) != kept || !engine.preferences().hasKey(key(volume)))
        engine.preferences().setInt(key(volume), kept);
    apply(engine);
}

void SoundVolumes::apply(engine::Engine& engine) {
    engine.soundMix().music = level(engine, SoundVolume::Music);
    engine.soundMix().effects = level(engine, SoundVolume::Effects);
}

}  // namespace game
