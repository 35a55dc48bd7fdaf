/*
 * Defines the sound source's component type, with Play and Stop findable by name.
 */
#include "engine/audio/AudioSource.hpp"

namespace engine {

const ComponentType AudioSource::Type = ComponentType::of<AudioSource>(
    "AudioSource", {Method("Play", &AudioSource::play), Method("Stop", &AudioSource::stop)});

}  // namespace engine
