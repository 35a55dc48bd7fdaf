/*
 * Brings the audio device into line with the engine once per update. Pause and master volume go
 * over first, then one pass over the active components follows each source and places the
 * listener. Voices are marked and swept: all start unseen, `follow` marks those whose source is
 * still active, and the rest are released at the end. A play counter kept in each voice tells a
 * fresh play from a sound that is merely going on.
 */
#include "desktop/AudioMirror.hpp"

#include <algorithm>

#include "engine/Engine.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"

namespace desktop {

AudioMirror::AudioMirror(AudioDevice& device) : device_(device) { voices_.reserve(256); }

void AudioMirror::update(engine::Engine& engine, bool clipsReady) {
    device_.setPaused(engine.audioPaused() || engine.applicationPaused());
    device_.setMasterVolume(engine.masterVolume());
    for (auto& [source, voice] : voices_) voice.seen = false;
    // Only the first active listener in component order is used; later ones are passed over.
    bool listenerPlaced = false;
    for (const engine::Component* component : engine.components()) {
        if (!component || !component->isActiveAndEnabled()) continue;
        if (component->type().isA(engine::AudioSource::Type)) {
            const auto& source = static_cast<const engine::AudioSource&>(*component);
            // A new entry starts with a play count of 0, so a source that was played before it was
            // first met here starts in this same update.
            auto [entry, added] = voices_.try_emplace(source.refId());
            if (added) entry->second.id = device_.createVoice();
            follow(source, entry->second, engine, clipsReady);
        } else if (!listenerPlaced && component->type().isA(engine::AudioListener::Type)) {
            const engine::Transform& placement = component->transform();
            device_.setListener(placement.position(), placement.rotation());
            listenerPlaced = true;
        }
    }
    soundClicks(engine, clipsReady);
    // Sources that went inactive or away fall silent and give their voice back.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        device_.releaseVoice(it->second.id);
        it = voices_.erase(it);
    }
}

void AudioMirror::follow(const engine::AudioSource& source, Voice& voice, engine::Engine& engine, bool clipsReady) {
    voice.seen = true;
    // Most sources sit still with the same settings; the device hears only of changes.
    const VoiceSettings settings{source.volume * engine.soundMix().levelOf(source), source.mute, source.pitch, source.loop, source.spatial,
                                 source.nearDistance, source.farDistance, source.transform().position()};
    // `applied` is empty for a new voice, which compares unequal to any settings, so the first
    // update hands them over.
    if (voice.applied != settings) {
        device_.apply(voice.id, settings);
        voice.applied = settings;
    }
    // Comparing counts, not `isPlaying`, lets a source played again in mid-sound restart: 3
    // against a stored 2 starts the clip afresh.
    if (source.playCount() != voice.playCount) {
        // Leaving before the count is stored is what brings the retry. A one-shot goes on, has its
        // count stored and so stays silent for that play.
        if (!clipsReady && source.loop) return;  // tried again next frame
        voice.playCount = source.playCount();
        if (source.isPlaying() && clipsReady) start(source, voice, engine);
    } else if (!source.isPlaying() && device_.isPlaying(voice.id)) {
        device_.stop(voice.id);
    }
}

// Clip names are looked up when a sound starts, not every frame.
void AudioMirror::start(const engine::AudioSource& source, Voice& voice, engine::Engine& engine) {
    const AudioDevice::ClipId clip = device_.findClip(source.clip);
    if (clip == AudioDevice::none) {
        // An empty name is passed over without a report.
        if (!source.clip.empty() && std::find(unknownClips_.begin(), unknownClips_.end(), source.clip) == unknownClips_.end()) {
            unknownClips_.push_back(source.clip);
            engine.log().error("no sound clip named \"" + source.clip + "\" (on " + source.object().path() + ")");
        }
        return;
    }
    device_.setClip(voice.id, clip);
    device_.play(voice.id);
}

void AudioMirror::soundClicks(engine::Engine& engine, bool clipsReady) {
    const unsigned clicks = engine.input().buttonClicks;
    if (clicks == clicksHeard_) return;
    // Stored before the readiness check, so clicks made while the clips load are not heard later.
    // Several clicks between two updates sound once.
    clicksHeard_ = clicks;
    if (!clipsReady) return;  // a one-shot: left out, as the others are
    // Its voice is made at the first click, so the scene's sources take theirs first as before.
    if (clickVoice_ == AudioDevice::none) {
        clickVoice_ = device_.createVoice();
        // The id is still `none` here, so the next click tries again.
        if (clickVoice_ == AudioDevice::none) return;
        device_.setClip(clickVoice_, device_.findClip("click"));
    }
    // A sound effect like any other: the effects volume scales it.
    VoiceSettings click;
    click.volume = clickVolume * engine.soundMix().effects;
    device_.apply(clickVoice_, click);
    device_.play(clickVoice_);
}

void AudioMirror::forgetSceneSources() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        const auto* source = static_cast<const engine::Component*>(engine::RefSlots::target(it->first));
        // Only the root object says whether it is kept, so the walk goes up from the source's
        // object. A source that is gone leaves `root` null and loses its voice.
        const engine::Object* root = source ? &source->object() : nullptr;
        while (root && root->parent()) root = root->parent();
        if (root && root->keptAcrossLoads()) {
            ++it;
            continue;
        }
        device_.releaseVoice(it->second.id);
        it = voices_.erase(it);
    }
}

}  // namespace desktop
