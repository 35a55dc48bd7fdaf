#pragma once

namespace engine {

class AudioSource;
class Engine;

/// The player's two sound levels, 0 to 1: one for the music sources, one for every other source.
/// They scale each source's own volume, under the master volume.
struct SoundMix {
    float music = 1;
    float effects = 1;

    float levelOf(const AudioSource& source) const;
};

/// How loud a source is heard now, 0 to 1: the master volume, the mix and its own volume; 0 while it
/// is muted, not playing or not active.
float heardVolume(const Engine& engine, const AudioSource& source);

}  // namespace engine
