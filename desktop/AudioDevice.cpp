/*
 * Opens one OpenAL context and hands out plain integers for the clips and voices kept in it. The
 * constructor tries a normal device, then a loopback one, and otherwise leaves context_ null,
 * which later calls test before touching OpenAL. Clip and voice ids are indices into clips_ and
 * voices_, which never shrink, though a released voice id may be handed out again. A voice is
 * created, given a clip and settings, then played. paused_ and each voice's heldByPause record
 * between them what the global pause is holding back.
 */
#include "desktop/AudioDevice.hpp"

#include <algorithm>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace desktop {

namespace {

// OpenAL's right-handed space against the engine's left-handed one: z is mirrored.
void toAl(engine::Vec3 v, ALfloat (&out)[3]) {
    out[0] = v.x;
    out[1] = v.y;
    // The point (1, 2, 3) becomes (1, 2, -3); negating z again, as readBack does, gives the
    // engine's value back.
    out[2] = -v.z;
}

/// While alive, what OpenAL's backends print to stderr goes nowhere: on a machine without
/// sound they list every failed attempt, and one line of our own says it better.
class QuietStderr {
public:
    // The duplicate keeps the original stderr reachable for the destructor. If either descriptor
    // can't be had, stderr is left as it is.
    QuietStderr() : saved_(dup(STDERR_FILENO)) {
        const int nothing = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && nothing >= 0) dup2(nothing, STDERR_FILENO);
        if (nothing >= 0) close(nothing);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

}  // namespace

AudioDevice::AudioDevice() {
    if (openDevice()) return;
    if (openLoopback()) return;
    output_ = Output::Silent;
    description_ = "no sound device, and OpenAL offers no silent output either: playing no sound";
}

AudioDevice::~AudioDevice() {
    // Both openers reset device_ when no context could be made, so a null context_ means there is
    // nothing to free. Sources go before buffers, since OpenAL refuses to delete a buffer still
    // attached to a source, and the context is made non-current before it is destroyed.
    if (!context_) return;
    for (const Voice& voice : voices_) alDeleteSources(1, &voice.source);
    for (const Clip& clip : clips_) alDeleteBuffers(1, &clip.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

bool AudioDevice::openDevice() {
    {
        // The inner block ends the redirection as soon as the attempts are over, so later messages
        // reach stderr again.
        QuietStderr quiet;
        device_ = alcOpenDevice(nullptr);
        if (!device_) device_ = alcOpenDevice("No Output");
    }
    if (!device_) return false;
    if (!makeContext(nullptr)) {
        alcCloseDevice(device_);
        device_ = nullptr;
        return false;
    }
    const char* name = alcIsExtensionPresent(device_, "ALC_ENUMERATE_ALL_EXT")
                           ? alcGetString(device_, ALC_ALL_DEVICES_SPECIFIER)
                           : alcGetString(device_, ALC_DEVICE_SPECIFIER);
    const std::string deviceName = name ? name : "";
    // Judged by the name of the device obtained, not by which call succeeded, because the default
    // device can itself turn out to be the null output.
    const bool nullOutput = deviceName == "No Output";
    output_ = nullOutput ? Output::NoOutput : Output::Device;
    description_ = nullOutput ? "sound goes to OpenAL's null output (no sound device)" : "sound plays on " + deviceName;
    return true;
}

bool AudioDevice::openLoopback() {
    // Asked of the null device, as none is open yet; the entry point belongs to an extension and
    // so is fetched at run time.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    const auto openLoopbackDevice =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!openLoopbackDevice) return false;
    device_ = openLoopbackDevice(nullptr);
    if (!device_) return false;
    // A loopback device has no hardware format to adopt, so the context is told channels, sample
    // type and rate; the zero ends the list.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, SoundSynth::sampleRate, 0};
    if (!makeContext(attributes)) {
        alcCloseDevice(device_);
        device_ = nullptr;
        return false;
    }
    output_ = Output::NoOutput;
    description_ = "no sound device: sound is mixed to nowhere";
    return true;
}

// On failure context_ is null again and device_ stays open for the caller to close.
bool AudioDevice::makeContext(const int* attributes) {
    context_ = alcCreateContext(device_, attributes);
    if (!context_ || !alcMakeContextCurrent(context_)) {
        if (context_) alcDestroyContext(context_);
        context_ = nullptr;
        return false;
    }
    // Gain falls in a straight line between the near and far distances: with near 10, far 110 and
    // rolloff 1, a source 60 away is heard at half gain.
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    return true;
}

AudioDevice::ClipId AudioDevice::addClip(const SoundClip& clip) {
    ALuint buffer = 0;
    // Without a context the clip is still recorded, with buffer 0, so names resolve as usual. A
    // failed upload adds nothing and returns none.
    if (context_) {
        // Clears any older error, so that the check below speaks only for these calls.
        alGetError();
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(),
                     static_cast<ALsizei>(clip.samples.size() * sizeof(std::int16_t)), SoundSynth::sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return none;
        }
    }
    clips_.push_back({std::string(clip.name), buffer});
    return static_cast<ClipId>(clips_.size() - 1);
}

AudioDevice::ClipId AudioDevice::findClip(std::string_view name) const {
    ClipId best = none;
    std::size_t bestLength = 0;
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        const std::string& clip = clips_[i].name;
        if (clip == name) return static_cast<ClipId>(i);
        // The longest prefix wins whatever the order of adding: for "gameplay music 2", "gameplay
        // music" (14 characters) beats "gameplay" (8).
        if (name.starts_with(clip) && clip.size() > bestLength) {
            best = static_cast<ClipId>(i);
            bestLength = clip.size();
        }
    }
    return best;
}

AudioDevice::VoiceId AudioDevice::createVoice() {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].inUse) {
            // The old source is kept and its flags reset. Its clip went at release, but gain,
            // pitch and position remain until apply is called.
            voices_[i] = {voices_[i].source, true, false};
            return static_cast<VoiceId>(i);
        }
    }
    ALuint source = 0;
    if (context_) {
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return none;
    }
    voices_.push_back({source, true, false});
    return static_cast<VoiceId>(voices_.size() - 1);
}

bool AudioDevice::live(VoiceId voice) const {
    return context_ && voice >= 0 && static_cast<std::size_t>(voice) < voices_.size() && voices_[voice].inUse;
}

void AudioDevice::releaseVoice(VoiceId voice) {
    // Checks the range itself instead of calling live, which is false without a context; slots
    // must become free for reuse then too.
    if (voice < 0 || static_cast<std::size_t>(voice) >= voices_.size()) return;
    if (context_) {
        // Stopped first, because OpenAL rejects a change of buffer on a playing or paused source.
        alSourceStop(voices_[voice].source);
        alSourcei(voices_[voice].source, AL_BUFFER, 0);
    }
    voices_[voice].inUse = false;
    voices_[voice].heldByPause = false;
}

void AudioDevice::setClip(VoiceId voice, ClipId clip) {
    if (!live(voice)) return;
    const ALuint source = voices_[voice].source;
    alSourceStop(source);
    // An id out of range, none included, leaves the voice without a clip.
    const bool known = clip >= 0 && static_cast<std::size_t>(clip) < clips_.size();
    alSourcei(source, AL_BUFFER, known ? static_cast<ALint>(clips_[clip].buffer) : 0);
}

void AudioDevice::apply(VoiceId voice, const VoiceSettings& s) {
    if (!live(voice)) return;
    const ALuint source = voices_[voice].source;
    alSourcef(source, AL_GAIN, s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f));
    alSourcef(source, AL_PITCH, std::max(s.pitch, 0.0f));
    alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    if (s.spatial) {
        const float nearDistance = std::max(s.nearDistance, 0.0f);
        ALfloat position[3];
        toAl(s.position, position);
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcefv(source, AL_POSITION, position);
        alSourcef(source, AL_REFERENCE_DISTANCE, nearDistance);
        // Far is never below near: near 10 with far 5 gives 10 for both.
        alSourcef(source, AL_MAX_DISTANCE, std::max(s.farDistance, nearDistance));
        // Set back each time, as an earlier non-spatial apply may have left it at 0.
        alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
    } else {
        // Heard as if at the listener's ears, wherever the object is.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
}

void AudioDevice::play(VoiceId voice) {
    if (!live(voice)) return;
    const ALuint source = voices_[voice].source;
    alSourceRewind(source);
    alSourcePlay(source);
    // Started and paused at once, so that setPaused(false) finds it among the held voices and lets
    // it sound from the beginning.
    if (paused_) {
        alSourcePause(source);
        voices_[voice].heldByPause = true;
    }
}

void AudioDevice::stop(VoiceId voice) {
    if (!live(voice)) return;
    alSourceStop(voices_[voice].source);
    // Otherwise the voice would still count as held by the pause.
    voices_[voice].heldByPause = false;
}

bool AudioDevice::isPlaying(VoiceId voice) const {
    if (!live(voice)) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(voices_[voice].source, AL_SOURCE_STATE, &state);
    // A voice held by the pause counts as playing, so callers don't mistake a pause for the end of
    // the clip.
    return state == AL_PLAYING || (state == AL_PAUSED && voices_[voice].heldByPause);
}

VoiceReadback AudioDevice::readBack(VoiceId voice) const {
    VoiceReadback r;
    if (!live(voice)) return r;
    const ALuint source = voices_[voice].source;
    ALint looping = 0, relative = 0, state = 0;
    ALfloat position[3] = {0, 0, 0};
    alGetSourcef(source, AL_GAIN, &r.gain);
    alGetSourcef(source, AL_PITCH, &r.pitch);
    alGetSourcei(source, AL_LOOPING, &looping);
    alGetSourcei(source, AL_SOURCE_RELATIVE, &relative);
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    alGetSourcef(source, AL_REFERENCE_DISTANCE, &r.referenceDistance);
    alGetSourcef(source, AL_MAX_DISTANCE, &r.maxDistance);
    alGetSourcef(source, AL_ROLLOFF_FACTOR, &r.rolloff);
    alGetSourcefv(source, AL_POSITION, position);
    r.looping = looping == AL_TRUE;
    r.relative = relative == AL_TRUE;
    r.playing = state == AL_PLAYING;
    r.paused = state == AL_PAUSED;
    r.position = {position[0], position[1], -position[2]};
    return r;
}

void AudioDevice::setListener(engine::Vec3 position, engine::Quat rotation) {
    if (!context_) return;
    ALfloat at[3], up[3], where[3];
    toAl(position, where);
    toAl(rotation * engine::Vec3::forward(), at);
    toAl(rotation * engine::Vec3::up(), up);
    // OpenAL takes the facing direction and the up direction as one run of six numbers, both
    // mirrored like the position.
    const ALfloat orientation[6] = {at[0], at[1], at[2], up[0], up[1], up[2]};
    alListenerfv(AL_POSITION, where);
    alListenerfv(AL_ORIENTATION, orientation);
}

void AudioDevice::setMasterVolume(float volume) {
    if (context_) alListenerf(AL_GAIN, std::max(volume, 0.0f));
}

float AudioDevice::masterVolume() const {
    ALfloat gain = 0;
    if (context_) alGetListenerf(AL_GAIN, &gain);
    return gain;
}

void AudioDevice::setPaused(bool paused) {
    if (paused == paused_) return;
    // Noted even without a context, so paused() answers correctly.
    paused_ = paused;
    if (!context_) return;
    for (Voice& voice : voices_) {
        if (!voice.inUse) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING) {
            alSourcePause(voice.source);
            voice.heldByPause = true;
        } else if (!paused && voice.heldByPause) {
            // Resumes only a source that is still paused; the flag is cleared either way, ready
            // for the next pause.
            if (state == AL_PAUSED) alSourcePlay(voice.source);
            voice.heldByPause = false;
        }
    }
}

}  // namespace desktop
