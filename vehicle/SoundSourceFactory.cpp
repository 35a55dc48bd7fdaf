/*
 * Creates a child object under the owner, places it, and gives it a spatial AudioSource filled
 * from the settings, which the caller gets by reference.
 */
#include "vehicle/SoundSourceFactory.hpp"

#include "engine/Engine.hpp"
#include "engine/audio/AudioSource.hpp"

namespace vehicle {

engine::AudioSource& SoundSourceFactory::create(engine::Object& owner, std::string name, const SoundSettings& settings) {
    engine::Object& holder = owner.engine().createObject(std::move(name), &owner);
    holder.transform().setLocalPosition(settings.localPosition);
    auto& source = holder.addComponent<engine::AudioSource>();
    source.clip = settings.clip;
    source.volume = settings.volume;
    source.pitch = settings.pitch;
    source.loop = settings.loop;
    source.spatial = true;
    source.nearDistance = settings.nearDistance;
    source.farDistance = settings.farDistance;
    // Comes last, so that playback starts with the clip, pitch and distances already set.
    if (settings.playNow) source.play();
    return source;
}

}  // namespace vehicle
