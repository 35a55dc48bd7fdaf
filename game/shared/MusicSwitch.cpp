/*
 * Switches the music and its two buttons together and saves the choice as 1 or 0, while follow
 * applies a setting changed elsewhere.
 */
#include "game/shared/MusicSwitch.hpp"

#include "engine/Preferences.hpp"
#include "game/shared/Visibility.hpp"

namespace game {

namespace {
// The hasKey test tells a missing key from a saved 0. An equal value is not written again, so
// follow, which rereads after a change to the store, does not keep causing new writes.
void store(engine::Preferences& preferences, int value) {
    if (!preferences.hasKey(MusicSwitch::preferenceKey) || preferences.getInt(MusicSwitch::preferenceKey) != value)
        preferences.setInt(MusicSwitch::preferenceKey, value);
}
}  // namespace

void MusicSwitch::show(bool musicOn) {
    setShown(turnONButton, !musicOn);
    setShown(turnOFFButton, musicOn);
    setShown(music, musicOn);
}

void MusicSwitch::turnOn(engine::Preferences& preferences) {
    show(true);
    store(preferences, 1);
}

void MusicSwitch::turnOff(engine::Preferences& preferences) {
    show(false);
    store(preferences, 0);
}

void MusicSwitch::follow(engine::Preferences& preferences) {
    const bool reread = setting_.refresh(preferences);
    const int setting = setting_.value(preferences);
    // Switching off writes the setting, even when it was only missing.
    if (reread && setting == 0) store(preferences, 0);
    if (setting == 0 || setting == 1) show(setting == 1);
}

}  // namespace game
