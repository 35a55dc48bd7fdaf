#include "desktop/SoundBank.hpp"

#include <chrono>

#include "desktop/AudioDevice.hpp"

namespace desktop {

SoundBank::SoundBank(Maker make) : made_(std::async(std::launch::async, std::move(make))) {}

bool SoundBank::deliver(AudioDevice& device) {
    if (delivered_) return true;
    if (made_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    // The future hands the samples over with the ordering a thread's end gives: no lock needed.
    for (const SoundClip& clip : made_.get()) device.addClip(clip);
    delivered_ = true;
    return true;
}

void SoundBank::wait() const {
    if (!delivered_) made_.wait();
}

}  // namespace desktop
