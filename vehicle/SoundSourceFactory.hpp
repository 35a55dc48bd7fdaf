#pragma once

#include <string>

#include "engine/Vec3.hpp"

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

namespace vehicle {

/// How a made sound source plays.
struct SoundSettings {
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playNow = false;
    float nearDistance = 1;
    float farDistance = 500;
    engine::Vec3 localPosition;
};

/// Makes sound sources for cars: each on a new child object of its own, placed in the car's frame.
class SoundSourceFactory {
public:
    static engine::AudioSource& create(engine::Object& owner, std::string name, const SoundSettings& settings);
};

}  // namespace vehicle
