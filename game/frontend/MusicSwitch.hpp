#pragma once

#include "game/core/WatchedPreference.hpp"

namespace engine {
class Object;
}

namespace game {

/// The music-on and music-off buttons and the music they switch, kept in step with the "musickey"
/// preference. The main menu and the pause menu each hold one.
class MusicSwitch {
public:
    static constexpr const char* preferenceKey = "musickey";

    void turnOn(engine::Preferences& preferences);
    void turnOff(engine::Preferences& preferences);
    /// Follows the saved setting: 1 turns the music on, 0 off, any other value changes nothing.
    /// Cheap enough for every frame: the setting is read again only after the preferences changed.
    void follow(engine::Preferences& preferences);

    engine::Object* turnONButton = nullptr;
    engine::Object* turnOFFButton = nullptr;
    engine::Object* music = nullptr;

private:
    void show(bool musicOn);

    WatchedPreference setting_{preferenceKey};
};

}  // namespace game
