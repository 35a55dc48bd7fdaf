#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/AudioDevice.hpp"
#include "engine/Ref.hpp"

namespace engine {
class AudioSource;
class Engine;
}  // namespace engine

namespace desktop {

/// Plays the engine's audio sources on the audio device: each live source has a voice whose
/// settings follow the source's every frame; a new play restarts it, a stop stops it. The
/// listener follows the audio listener, the master gain the master volume, and everything
/// pauses with the engine's audio pause or when the window is in the background. Until the clips
/// are made (`clipsReady`), a looping sound asked for waits and starts once they are; a one-shot is
/// left out, as heard late it would belong to nothing on the screen. A click of a button plays the
/// "click" clip.
class AudioMirror {
public:
    explicit AudioMirror(AudioDevice& device);

    static constexpr float clickVolume = 0.5f;

    void update(engine::Engine& engine, bool clipsReady = true);
    /// After a scene load: forgets the voices of the old scene's sources (whose places a new
    /// scene's sources may now take), keeping those of objects kept across loads playing on.
    void forgetSceneSources();

private:
    struct Voice {
        AudioDevice::VoiceId id = AudioDevice::none;
        unsigned playCount = 0;
        bool seen = false;
        std::optional<VoiceSettings> applied;  // as last handed to the device
    };
    void follow(const engine::AudioSource& source, Voice& voice, engine::Engine& engine, bool clipsReady);
    void start(const engine::AudioSource& source, Voice& voice, engine::Engine& engine);
    void soundClicks(engine::Engine& engine, bool clipsReady);

    AudioDevice& device_;
    // By the source's reference id: a source that takes a gone one's memory gets a voice of its own.
    std::unordered_map<engine::RefId, Voice, engine::RefIdHash> voices_;
    std::vector<std::string> unknownClips_;  // each reported once
    // The buttons' click, the front end's own sound: no scene source, so the pause's muting of the
    // scene's sounds leaves it, and the pause menu's buttons click too.
    AudioDevice::VoiceId clickVoice_ = AudioDevice::none;
    unsigned clicksHeard_ = 0;
};

}  // namespace desktop
