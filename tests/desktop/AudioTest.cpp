/*
 * Tests the synthesised clips as plain sample data and the audio device through OpenAL. The
 * SoundSynth tests need no device: they check loudness, loop joins and fade-outs on the samples.
 * The AudioTest cases share one voice that SetUp gives the clock clip; they change settings and
 * compare what readBack or OpenAL itself reports. Those are skipped when OpenAL is missing.
 */
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "desktop/AudioDevice.hpp"
#include "desktop/SoundSynth.hpp"

#include <AL/al.h>

using namespace desktop;
using engine::Quat;
using engine::Vec3;

namespace {

/// Audio on whatever OpenAL offers; the test programme runs with ALSOFT_DRIVERS=null, so that is
/// the null output on a machine without sound.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (audio.output() == AudioDevice::Output::Silent) GTEST_SKIP() << "OpenAL is missing: " << audio.description();
        clip = audio.addClip(SoundSynth::tickingClock());
        voice = audio.createVoice();
        // A failed assertion in SetUp keeps the test body from running, so the tests can use clip
        // and voice without checking them again.
        ASSERT_NE(clip, AudioDevice::none);
        ASSERT_NE(voice, AudioDevice::none);
        audio.setClip(voice, clip);
    }

    AudioDevice audio;
    AudioDevice::ClipId clip = AudioDevice::none;
    AudioDevice::VoiceId voice = AudioDevice::none;
};

// Root mean square of the samples from begin up to but not including end. The samples 3 and -4
// give sqrt((9 + 16) / 2), about 3.54. The range must not be empty, since that divides zero by
// zero.
float rms(const SoundClip& clip, std::size_t begin, std::size_t end) {
    double sum = 0;
    for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(clip.samples[i]) * clip.samples[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin)));
}

}  // namespace

TEST(SoundSynth, MakesEveryClipTheGameNamesAudibleAndUnclipped) {
    // Maps each clip's name to whether it loops. The size check below notices a clip added or
    // dropped, and the lookup notices one renamed.
    const std::map<std::string_view, bool> expected = {
        {"engine", true}, {"gunshot", false}, {"missile", false},   {"explosion", false},     {"pickup", false},
        {"coin", false},  {"near miss", false}, {"clock", true}, {"menu music", true}, {"gameplay music", true},
        {"machine gun", true}, {"bullet hit", false}, {"car hit", false}, {"turbo hit", false}, {"monster kill", false},
        {"click", false},
    };
    const std::vector<SoundClip> clips = SoundSynth::allClips();
    ASSERT_EQ(clips.size(), expected.size());
    for (const SoundClip& clip : clips) {
        // Has to stop the test before at() is reached, which throws for a name that is not in the
        // map.
        ASSERT_TRUE(expected.contains(clip.name)) << clip.name;
        EXPECT_EQ(clip.loops, expected.at(clip.name)) << clip.name;
        // A tenth of the sample rate is a tenth of a second of sound.
        ASSERT_GT(clip.samples.size(), SoundSynth::sampleRate / 10u) << clip.name;
        EXPECT_GT(rms(clip, 0, clip.samples.size()), 1000) << clip.name << " is too quiet";
        int peak = 0;
        // Widened to int before abs, because -32768 has no positive counterpart in 16 bits.
        for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LT(peak, 32767) << clip.name << " clips";
    }
}

TEST(SoundSynth, LoopsJoinWithoutAClick) {
    for (const SoundClip& clip : SoundSynth::allClips()) {
        if (!clip.loops) continue;
        // The step across the join is no bigger than the steps the clip takes anyway.
        int largestStep = 0;
        // Starts at 1 because each step looks back one sample. The subtraction is done in int, so
        // it cannot overflow.
        for (std::size_t i = 1; i < clip.samples.size(); ++i)
            largestStep = std::max(largestStep, std::abs(clip.samples[i] - clip.samples[i - 1]));
        // When a loop wraps, its last sample is followed by its first, so this is the step heard
        // at the join.
        const int join = std::abs(clip.samples.front() - clip.samples.back());
        EXPECT_LE(join, largestStep) << clip.name;
    }
}

TEST(SoundSynth, SoundsThatEndFadeOut) {
    for (const SoundClip& clip : SoundSynth::allClips()) {
        if (clip.loops) continue;
        const std::size_t n = clip.samples.size();
        // Compares the last twentieth with the whole clip: of 20000 samples, those from 19000 on
        // must have under a quarter of the overall level. A clip needs at least 20 samples for
        // that tail not to be empty.
        EXPECT_LT(rms(clip, n - n / 20, n), rms(clip, 0, n) * 0.25f) << clip.name << " stops abruptly";
    }
}

TEST_F(AudioTest, VolumeMutePitchAndLoopMapOneToOne) {
    const struct {
        VoiceSettings settings;
        float gain, pitch;
        bool looping;
    } cases[] = {
        {{.volume = 0.4f, .pitch = 1.5f, .loop = true}, 0.4f, 1.5f, true},
        {{.volume = 0.4f, .mute = true, .pitch = 0.8f}, 0.0f, 0.8f, false},
        {{.volume = 3.0f}, 1.0f, 1.0f, false},           // volume is 0 to 1
        {{.volume = -1, .pitch = -2}, 0.0f, 0.0f, false},  // OpenAL refuses negative values
    };
    for (const auto& c : cases) {
        // The cases share one voice, so settings must be replaced as a whole: the second case
        // expects the looping of the first to be gone.
        audio.apply(voice, c.settings);
        const VoiceReadback r = audio.readBack(voice);
        EXPECT_FLOAT_EQ(r.gain, c.gain) << "volume " << c.settings.volume << " mute " << c.settings.mute;
        EXPECT_FLOAT_EQ(r.pitch, c.pitch) << "pitch " << c.settings.pitch;
        EXPECT_EQ(r.looping, c.looping);
    }
}

TEST_F(AudioTest, SpatialVoicesFadeBetweenNearAndFarAndOthersDoNot) {
    audio.apply(voice, {.spatial = true, .nearDistance = 5, .farDistance = 80, .position = {3, 1, 40}});
    VoiceReadback r = audio.readBack(voice);
    EXPECT_FALSE(r.relative);
    EXPECT_FLOAT_EQ(r.referenceDistance, 5);
    EXPECT_FLOAT_EQ(r.maxDistance, 80);
    EXPECT_FLOAT_EQ(r.rolloff, 1);
    EXPECT_EQ(r.position, (Vec3{3, 1, 40}));
    ALint model = 0;
    // The distance model belongs to the OpenAL context and not to a voice, so it is asked for
    // directly. With near 5, far 80 and rolloff 1 the linear model gives full gain at 5, half at
    // 42.5 and none at 80.
    model = alGetInteger(AL_DISTANCE_MODEL);
    EXPECT_EQ(model, AL_LINEAR_DISTANCE_CLAMPED) << "silent beyond far, full volume within near";

    audio.apply(voice, {.spatial = false, .position = {3, 1, 40}});
    r = audio.readBack(voice);
    // A relative source is placed from the listener, so moving the camera does not change a flat
    // sound.
    EXPECT_TRUE(r.relative);
    EXPECT_FLOAT_EQ(r.rolloff, 0) << "a flat sound does not fade";
}

TEST_F(AudioTest, TheListenerFollowsTheCameraInTheEnginesAxes) {
    // A quarter turn about the y axis takes the view from +z to +x.
    audio.setListener({1, 2, 3}, Quat::fromEuler({0, 90, 0}));
    ALfloat position[3], orientation[6];
    alGetListenerfv(AL_POSITION, position);
    alGetListenerfv(AL_ORIENTATION, orientation);
    EXPECT_FLOAT_EQ(position[2], -3) << "OpenAL's z runs the other way";
    // Turned to face +x, the engine's right; "at" is the first vector, "up" the second.
    EXPECT_NEAR(orientation[0], 1, 1e-5);
    // The rotation goes through sines and cosines, so the zeros and ones are compared with a small
    // tolerance.
    EXPECT_NEAR(orientation[2], 0, 1e-5);
    EXPECT_NEAR(orientation[4], 1, 1e-5);
}

TEST_F(AudioTest, MasterVolumeIsTheListenersGain) {
    audio.setMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.25f);
    audio.setMasterVolume(0);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0);
}

TEST_F(AudioTest, PauseHoldsPlayingVoicesAndResumesOnlyThose) {
    const auto other = audio.createVoice();
    audio.setClip(other, clip);
    // Both voices loop so that neither can run out between the checks.
    audio.apply(voice, {.loop = true});
    audio.apply(other, {.loop = true});
    audio.play(voice);
    EXPECT_TRUE(audio.readBack(voice).playing);

    audio.setPaused(true);
    EXPECT_TRUE(audio.readBack(voice).paused);
    EXPECT_TRUE(audio.isPlaying(voice)) << "a paused voice is still playing as far as the game knows";
    // This voice was not started before the pause, so pausing must not mark it as playing.
    EXPECT_FALSE(audio.readBack(other).playing);
    audio.play(other);  // played during the pause: waits for the pause to end
    EXPECT_FALSE(audio.readBack(other).playing);

    audio.setPaused(false);
    EXPECT_TRUE(audio.readBack(voice).playing);
    EXPECT_TRUE(audio.readBack(other).playing);
    audio.stop(voice);
    EXPECT_FALSE(audio.isPlaying(voice));
}

TEST_F(AudioTest, ReleasedVoicesAreReusedAndUnknownClipsSilenceAVoice) {
    audio.releaseVoice(voice);
    // A released id is handed out again, so an id must not be used after its release.
    EXPECT_EQ(audio.createVoice(), voice);
    EXPECT_EQ(audio.findClip("clock"), clip);
    EXPECT_EQ(audio.findClip("no such clip"), AudioDevice::none);
    EXPECT_EQ(audio.findClip("clock 2"), clip) << "a numbered variant shares its clip";
    // Part of a name does not match; the number after a space is what may differ.
    EXPECT_EQ(audio.findClip("cloc"), AudioDevice::none);
    // Replaces the clock clip from SetUp, so the play below has nothing to start.
    audio.setClip(voice, AudioDevice::none);
    audio.play(voice);
    EXPECT_FALSE(audio.isPlaying(voice));
}
