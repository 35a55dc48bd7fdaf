/*
 * On start, clears the mute setting of the audio source on the same object if the stored music
 * preference is 0.
 */
#include "game/frontend/muteAudio.hpp"

#include "engine/Engine.hpp"
#include "engine/audio/AudioSource.hpp"
#include "game/shared/MusicSwitch.hpp"

namespace game {

const engine::ComponentType muteAudio::Type = engine::ComponentType::of<muteAudio>("muteAudio");

void muteAudio::onStart() {
    if (engine().preferences().getInt(MusicSwitch::preferenceKey) != 0) return;
    if (auto* source = object().getComponent<engine::AudioSource>()) source->mute = false;
}

}  // namespace game
