#include <future>
#include <string_view>

#include <gtest/gtest.h>

#include "desktop/AudioDevice.hpp"
#include "desktop/SoundBank.hpp"

using namespace desktop;

TEST(SoundBank, HandsItsClipsOverOnceMadeWithoutEverWaiting) {
    AudioDevice device;
    std::promise<void> letGo;
    std::shared_future<void> released = letGo.get_future().share();
    SoundBank bank([released] {
        released.wait();
        return std::vector<SoundClip>{SoundSynth::coin(), SoundSynth::gunshot()};
    });
    // The worker is held: delivering returns at once, with nothing on the device.
    EXPECT_FALSE(bank.deliver(device));
    EXPECT_FALSE(bank.deliver(device));
    EXPECT_EQ(device.findClip("coin"), AudioDevice::none);

    letGo.set_value();
    bank.wait();
    EXPECT_FALSE(bank.delivered()) << "made, but not handed over until asked";
    ASSERT_TRUE(bank.deliver(device));
    const AudioDevice::ClipId coin = device.findClip("coin");
    EXPECT_NE(coin, AudioDevice::none);
    EXPECT_NE(device.findClip("gunshot"), AudioDevice::none);
    EXPECT_TRUE(bank.deliver(device));
    EXPECT_EQ(device.addClip(SoundSynth::tickingClock()), 2) << "the clips were added once";
    EXPECT_EQ(device.findClip("coin"), coin);
}

TEST(SoundBank, MakesEveryClipOfTheGame) {
    AudioDevice device;
    SoundBank bank;
    bank.wait();
    ASSERT_TRUE(bank.deliver(device));
    for (const std::string_view name : {"engine", "menu music", "gameplay music", "explosion", "near miss"})
        EXPECT_NE(device.findClip(name), AudioDevice::none) << name;
}

// The bank is dropped while its worker is still at work (the window closed at once): nothing is
// left running on freed memory.
TEST(SoundBank, MayBeDroppedWhileItsWorkerIsAtWork) {
    std::promise<void> started;
    std::future<void> running = started.get_future();
    {
        SoundBank bank([&started] {
            started.set_value();
            return SoundSynth::allClips();
        });
        running.wait();
    }
    SUCCEED();
}
