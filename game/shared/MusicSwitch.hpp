#pragma once

#include "engine/Ref.hpp"
#include "game/shared/WatchedPreference.hpp"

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

    engine::Ref<engine::Object> turnONButton;
    engine::Ref<engine::Object> turnOFFButton;
    engine::Ref<engine::Object> music;

private:
    void show(bool musicOn);

    WatchedPreference setting_{preferenceKey};
};

}  // namespace game
