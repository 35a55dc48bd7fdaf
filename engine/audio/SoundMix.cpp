/*
 * Multiplies the levels a source is heard through: master 0.5, effects 0.8 and its own volume 0.5
 * give 0.2.
 */
#include "engine/audio/SoundMix.hpp"

#include "engine/Engine.hpp"
#include "engine/audio/AudioSource.hpp"

namespace engine {

float SoundMix::levelOf(const AudioSource& source) const { return source.music ? music : effects; }

float heardVolume(const Engine& engine, const AudioSource& source) {
    if (source.mute || !source.isPlaying() || !source.isActiveAndEnabled()) return 0;
    return engine.masterVolume() * engine.soundMix().levelOf(source) * source.volume;
}

}  // namespace engine
