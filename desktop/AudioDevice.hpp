#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "desktop/SoundSynth.hpp"
#include "engine/Quat.hpp"
#include "engine/Vec3.hpp"

typedef struct ALCdevice_struct ALCdevice;
typedef struct ALCcontext_struct ALCcontext;

namespace desktop {

/// How a voice should sound: the engine's audio source model, one field to one OpenAL property.
struct VoiceSettings {
    float volume = 1;
    bool mute = false;
    float pitch = 1;
    bool loop = false;
    bool spatial = false;  // fades with distance from the listener, between near and far
    float nearDistance = 1;
    float farDistance = 500;
    engine::Vec3 position;

    bool operator==(const VoiceSettings&) const = default;
};

/// What OpenAL holds for a voice, read back from it (in the engine's coordinates).
struct VoiceReadback {
    float gain = 0, pitch = 0;
    bool looping = false, relative = false, playing = false, paused = false;
    float referenceDistance = 0, maxDistance = 0, rolloff = 0;
    engine::Vec3 position;
};

/// Sound output through OpenAL Soft: clips in buffers, voices as sources, one listener, master
/// gain and a global pause. It never fails: without a sound device it renders to nothing
/// (OpenAL's null output or a loopback device nobody reads), or, failing even that, stays silent.
class AudioDevice {
public:
    enum class Output { Device, NoOutput, Silent };
    using ClipId = int;
    using VoiceId = int;
    static constexpr int none = -1;

    AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    Output output() const { return output_; }
    /// One line saying where sound goes, e.g. for the start-up log.
    const std::string& description() const { return description_; }

    ClipId addClip(const SoundClip& clip);
    /// By name; a name no clip has takes the clip whose name it begins with (numbered variants
    /// such as "gameplay music 2" share one clip); `none` when there is neither.
    ClipId findClip(std::string_view name) const;

    /// A voice with no clip; `none` when OpenAL has no more sources to give.
    VoiceId createVoice();
    void releaseVoice(VoiceId voice);
    void setClip(VoiceId voice, ClipId clip);
    void apply(VoiceId voice, const VoiceSettings& settings);
    /// Starts the clip from its beginning (held back while paused).
    void play(VoiceId voice);
    void stop(VoiceId voice);
    bool isPlaying(VoiceId voice) const;
    VoiceReadback readBack(VoiceId voice) const;

    /// Where sound is heard from, in the engine's coordinates.
    void setListener(engine::Vec3 position, engine::Quat rotation);
    void setMasterVolume(float volume);
    float masterVolume() const;
    /// Pauses every playing voice, and resumes exactly those later.
    void setPaused(bool paused);
    bool paused() const { return paused_; }

private:
    bool openDevice();
    bool openLoopback();
    bool makeContext(const int* attributes);
    bool live(VoiceId voice) const;

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    Output output_ = Output::Silent;
    std::string description_;
    struct Clip {
        std::string name;
        unsigned buffer;
    };
    std::vector<Clip> clips_;
    struct Voice {
        unsigned source = 0;
        bool inUse = false;
        bool heldByPause = false;
    };
    std::vector<Voice> voices_;
    bool paused_ = false;
};

}  // namespace desktop
