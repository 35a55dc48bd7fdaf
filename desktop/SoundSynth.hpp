#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace desktop {

/// Mono 16-bit samples of one sound.
struct SoundClip {
    std::string_view name;
    std::vector<std::int16_t> samples;
    bool loops = false;  // made to repeat without a click
};

/// Makes the game's sounds from nothing at start-up: no recorded audio ships with the game.
class SoundSynth {
public:
    static constexpr int sampleRate = 44100;

    /// Every clip, named as scene data names them: "engine", "gunshot", "machine gun", "missile",
    /// "explosion", "bullet hit", "car hit", "turbo hit", "monster kill", "pickup", "coin", "near miss",
    /// "clock", "menu music", "gameplay music", and "click", the front end's own for a pressed button.
    static std::vector<SoundClip> allClips();

    static SoundClip engineLoop();
    static SoundClip gunshot();
    static SoundClip machineGun();
    static SoundClip bulletHit();
    static SoundClip carHit();
    static SoundClip turboHit();
    static SoundClip monsterKill();
    static SoundClip missile();
    static SoundClip explosion();
    static SoundClip pickupChime();
    static SoundClip coin();
    static SoundClip nearMissWhoosh();
    static SoundClip tickingClock();
    static SoundClip menuMusic();
    static SoundClip gameplayMusic();
    static SoundClip buttonClick();
};

}  // namespace desktop
