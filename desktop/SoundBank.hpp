#pragma once

#include <functional>
#include <future>
#include <vector>

#include "desktop/SoundSynth.hpp"

namespace desktop {

class AudioDevice;

/// The game's clips, synthesised on a worker thread from the start, so that the first frame does not
/// wait the fifth of a second they take. Only the thread calling deliver() touches the audio device.
class SoundBank {
public:
    using Maker = std::function<std::vector<SoundClip>()>;

    explicit SoundBank(Maker make = SoundSynth::allClips);
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;
    /// Waits for the worker, if it is still at work.
    ~SoundBank() = default;

    /// Never waits: the first call after the clips are made adds them all to `device`. True from then on.
    bool deliver(AudioDevice& device);
    bool delivered() const { return delivered_; }
    /// Blocks until the clips are made (they are delivered at the next deliver()).
    void wait() const;

private:
    std::future<std::vector<SoundClip>> made_;
    bool delivered_ = false;
};

}  // namespace desktop
