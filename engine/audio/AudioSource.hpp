#pragma once

#include <string>

#include "engine/Component.hpp"

namespace engine {

/// A sound played from an object. The front end plays it; this is its state.
class AudioSource : public Component {
public:
    static const ComponentType Type;
    const ComponentType& type() const override { return Type; }
    void describeFields(FieldVisitor& v) override {
        v("clip", clip);
        v("loop", loop);
        v("volume", volume);
        v("mute", mute);
        v("pitch", pitch);
        v("playOnAwake", playOnAwake);
        v("spatial", spatial);
        v("nearDistance", nearDistance, engine::Quantity::size);
        v("farDistance", farDistance, engine::Quantity::size);
        v("music", music);
    }
    void onEnabled() override {
        if (playOnAwake) play();
    }
    void onDisabled() override { playing_ = false; }

    void play() {
        playing_ = true;
        ++playCount_;
    }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    /// Grows by one at every play, so a front end can restart a sound that was played again.
    unsigned playCount() const { return playCount_; }

    std::string clip;
    bool loop = false;
    float volume = 1;
    bool mute = false;
    float pitch = 1;
    bool playOnAwake = false;
    bool spatial = false;      // fades with distance from the listener
    float nearDistance = 1;    // full volume within
    float farDistance = 500;   // silent beyond
    bool music = false;        // the player's music volume scales it; the effects volume every other source

private:
    bool playing_ = false;
    unsigned playCount_ = 0;
};

}  // namespace engine
