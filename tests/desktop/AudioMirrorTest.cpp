/*
 * Checks on a real audio output that the state of engine sources and buttons ends up in the voices
 * that play them. A test builds a small scene, changes it, runs the mirror's update and reads a
 * voice back, so a change has to be followed by an update before it can be checked. Voices are
 * addressed by number, which makes the order in which sources are created matter. The second
 * argument of update tells whether the clips are ready.
 */
#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "desktop/AudioMirror.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/ui/Button.hpp"

using namespace desktop;

namespace {

// Voices are handed out from 0 in the order sources are first seen.
constexpr AudioDevice::VoiceId firstVoice = 0;

// The engine comes in as a base while the device and mirror are members, so the engine is built
// before them and outlives them.
class AudioMirrorTest : public ::testing::Test, protected EngineFixture {
protected:
    void SetUp() override {
        // A skip raised in SetUp also keeps the test body from running, so a machine without sound
        // output reports skipped tests and not failed ones.
        if (device.output() == AudioDevice::Output::Silent) GTEST_SKIP() << "OpenAL is missing: " << device.description();
        for (const SoundClip& clip : SoundSynth::allClips()) device.addClip(clip);
    }

    // The source stays silent until play() is called, which lets a test set loop and the other
    // fields first.
    engine::AudioSource& source(const char* name, const char* clip) {
        engine::Object& object = engine().createObject(name);
        auto& audio = object.addComponent<engine::AudioSource>();
        audio.clip = clip;
        return audio;
    }

    // Must stay above the mirror, which is constructed from it.
    AudioDevice device;
    AudioMirror mirror{device};
};

}  // namespace

TEST_F(AudioMirrorTest, ASourcesSettingsReachItsVoiceEveryFrame) {
    engine::AudioSource& engineSound = source("car", "engine");
    engineSound.loop = true;
    engineSound.spatial = true;
    engineSound.nearDistance = 4;
    engineSound.farDistance = 60;
    engineSound.object().transform().setLocalPosition({0, 0, 30});
    engineSound.play();
    mirror.update(engine(), true);
    VoiceReadback r = device.readBack(firstVoice);
    EXPECT_TRUE(r.playing);
    EXPECT_TRUE(r.looping);
    EXPECT_FLOAT_EQ(r.referenceDistance, 4);
    EXPECT_FLOAT_EQ(r.maxDistance, 60);
    EXPECT_EQ(r.position, (engine::Vec3{0, 0, 30}));

    // play() is not called again here: new settings have to reach a voice that is already
    // sounding. Muting shows up as a gain of 0 while the pitch still comes through.
    engineSound.pitch = 1.8f;
    engineSound.mute = true;
    mirror.update(engine(), true);
    r = device.readBack(firstVoice);
    EXPECT_FLOAT_EQ(r.pitch, 1.8f);
    EXPECT_FLOAT_EQ(r.gain, 0);

    engineSound.stop();
    mirror.update(engine(), true);
    EXPECT_FALSE(device.readBack(firstVoice).playing);
}

TEST_F(AudioMirrorTest, MasterVolumeAndPauseFollowTheEngineAndTheApplication) {
    engine::AudioSource& music = source("music", "menu music");
    music.loop = true;
    music.play();
    engine().setMasterVolume(0.3f);
    mirror.update(engine(), true);
    EXPECT_FLOAT_EQ(device.masterVolume(), 0.3f);
    EXPECT_TRUE(device.readBack(firstVoice).playing);

    engine().setApplicationPaused(true);
    mirror.update(engine(), true);
    EXPECT_TRUE(device.readBack(firstVoice).paused) << "an application in the background is quiet";
    // Resuming needs no new play(); the paused voice has to carry on with the next update.
    engine().setApplicationPaused(false);
    mirror.update(engine(), true);
    EXPECT_TRUE(device.readBack(firstVoice).playing);
    engine().setAudioPaused(true);
    mirror.update(engine(), true);
    EXPECT_TRUE(device.readBack(firstVoice).paused);
}

TEST_F(AudioMirrorTest, PlayingAgainRestartsAndDeactivationSilences) {
    engine::AudioSource& shot = source("gun", "gunshot");
    // Updating before play() shows that a source does not sound merely because it exists, so the
    // sound after the next update is due to play().
    mirror.update(engine(), true);
    EXPECT_FALSE(device.readBack(firstVoice).playing) << "not played yet";
    shot.loop = true;  // long enough to still be playing when read back
    shot.play();
    mirror.update(engine(), true);
    EXPECT_TRUE(device.readBack(firstVoice).playing);
    shot.object().setActive(false);
    mirror.update(engine(), true);
    EXPECT_FALSE(device.readBack(firstVoice).playing);
}

// While the clips are still being made, a loop (music, an engine) waits for them and starts once they
// are; a one-shot asked for meanwhile is left out rather than heard late.
TEST_F(AudioMirrorTest, BeforeTheClipsAreMadeLoopsWaitAndOneShotsAreLeftOut) {
    engine::AudioSource& music = source("music", "menu music");
    music.loop = true;
    engine::AudioSource& click = source("button", "coin");
    music.play();
    click.play();
    // The clips are in the device since SetUp; only the false says they are not ready. The second
    // update checks that the loop is still waiting and that the one-shot did not start a frame
    // late.
    mirror.update(engine(), false);
    mirror.update(engine(), false);
    EXPECT_FALSE(device.readBack(firstVoice).playing);
    EXPECT_FALSE(device.readBack(firstVoice + 1).playing);

    // Nothing called play() in between, so the music heard now comes from the request made before
    // the clips were ready.
    mirror.update(engine(), true);
    EXPECT_TRUE(device.readBack(firstVoice).playing) << "the music starts once its clip is there";
    EXPECT_FALSE(device.readBack(firstVoice + 1).playing) << "the click came and went before";
    click.play();
    mirror.update(engine(), true);
    EXPECT_TRUE(device.readBack(firstVoice + 1).playing) << "a click played from now on is heard";
}

// Buttons that do something click when pressed; the held controls (fire, steering) make their own sounds.
TEST_F(AudioMirrorTest, AClickOfAButtonThatDoesSomethingSoundsTheClick) {
    engine::Object& menu = engine().createObject("play button");
    auto& play = menu.addComponent<engine::Button>();
    play.onClick.push_back({});  // bound to something; what it runs does not matter here
    engine::Object& fire = engine().createObject("fire button");
    auto& held = fire.addComponent<engine::Button>();

    // This button's onClick is empty, so even a full press that ends on it must stay silent. The
    // scene has no sources, which leaves the first voice to the click.
    held.pointerDown();
    held.pointerRelease(true);
    mirror.update(engine(), true);
    EXPECT_FALSE(device.readBack(firstVoice).playing) << "a held control clicked";

    play.pointerDown();
    play.pointerRelease(false);
    mirror.update(engine(), true);
    EXPECT_FALSE(device.readBack(firstVoice).playing) << "a press let go beside the button clicked";

    play.pointerDown();
    play.pointerRelease(true);
    mirror.update(engine(), true);
    const VoiceReadback r = device.readBack(firstVoice);
    EXPECT_TRUE(r.playing);
    EXPECT_FLOAT_EQ(r.gain, AudioMirror::clickVolume);

    play.interactable = false;
    // The click before may still be sounding; without this stop its voice could read as playing
    // and fail the check whatever the disabled button did.
    device.stop(firstVoice);
    play.click();
    mirror.update(engine(), true);
    EXPECT_FALSE(device.readBack(firstVoice).playing) << "a button that cannot be pressed clicked";
}

// A source destroyed and replaced, as a scene reload does, usually in the same memory: the new one
// gets a voice of its own and starts, rather than carrying on the old one's.
TEST_F(AudioMirrorTest, ASourceInAGoneSourcesPlaceGetsAVoiceOfItsOwn) {
    engine::AudioSource& old = source("car", "engine");
    old.loop = true;
    old.play();
    mirror.update(engine(), true);
    ASSERT_TRUE(device.readBack(firstVoice).playing);

    engine::Object& car = old.object();
    engine().destroy(old);
    // Lets the destruction take effect before the successor is added. The mirror is not updated in
    // between, so one update has to notice both that the old source is gone and that a new one has
    // come.
    engine().frame(1.0f / 60);
    auto& successor = car.addComponent<engine::AudioSource>();
    successor.clip = "engine";
    successor.loop = true;
    // Set on the successor alone, so the pitch read back tells whose settings the second voice
    // carries.
    successor.pitch = 1.5f;
    successor.play();
    mirror.update(engine(), true);
    EXPECT_FALSE(device.readBack(firstVoice).playing) << "the gone source's voice is given back";
    const VoiceReadback r = device.readBack(firstVoice + 1);
    EXPECT_TRUE(r.playing);
    EXPECT_FLOAT_EQ(r.pitch, 1.5f);
}

// The player's music volume scales the music sources, the effects volume every other one and the click.
TEST_F(AudioMirrorTest, TheMusicAndEffectsVolumesScaleTheirOwnSourcesAndTheClick) {
    engine::AudioSource& music = source("soundtrack", "menu music");
    music.loop = true;
    // Marks this source as music; the gun leaves the flag unset and so comes under the effects
    // volume.
    music.music = true;
    music.volume = 0.5f;
    engine::AudioSource& gun = source("gun", "machine gun");
    gun.loop = true;
    engine::Object& menu = engine().createObject("play button");
    auto& play = menu.addComponent<engine::Button>();
    play.onClick.push_back({});
    music.play();
    gun.play();
    engine().soundMix() = {.music = 0.4f, .effects = 0.25f};
    play.click();
    mirror.update(engine(), true);
    // 0.5 * 0.4 = 0.2. The gun keeps the volume it was created with, so its gain is the bare 0.25.
    EXPECT_FLOAT_EQ(device.readBack(firstVoice).gain, 0.2f) << "music: its own 0.5 times the music volume";
    EXPECT_FLOAT_EQ(device.readBack(firstVoice + 1).gain, 0.25f) << "an effect: the effects volume";
    // The click gets the voice after those of the two sources, although click() ran before the
    // update that first saw them.
    EXPECT_FLOAT_EQ(device.readBack(firstVoice + 2).gain, AudioMirror::clickVolume * 0.25f) << "the click";

    engine().soundMix().music = 0;
    mirror.update(engine(), true);
    EXPECT_FLOAT_EQ(device.readBack(firstVoice).gain, 0) << "the music turned all the way down";
    EXPECT_FLOAT_EQ(device.readBack(firstVoice + 1).gain, 0.25f) << "the effects play on";
}
