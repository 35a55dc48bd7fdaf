#include "game/frontend/MusicSwitch.hpp"

#include "engine/Preferences.hpp"
#include "game/frontend/Visibility.hpp"

namespace game {

namespace {
// The pause menu follows the setting every frame; writing an unchanged value would cost a key copy each time.
void store(engine::Preferences& preferences, int value) {
    if (!preferences.hasKey(MusicSwitch::preferenceKey) || preferences.getInt(MusicSwitch::preferenceKey) != value)
        preferences.setInt(MusicSwitch::preferenceKey, value);
}
}  // namespace

void MusicSwitch::turnOn(engine::Preferences& preferences) {
    hide(turnONButton);
    show(turnOFFButton);
    show(music);
    store(preferences, 1);
}

void MusicSwitch::turnOff(engine::Preferences& preferences) {
    hide(turnOFFButton);
    show(turnONButton);
    hide(music);
    store(preferences, 0);
}

void MusicSwitch::follow(engine::Preferences& preferences) {
    switch (preferences.getInt(preferenceKey)) {
        case 0: turnOff(preferences); break;
        case 1: turnOn(preferences); break;
        default: break;
    }
}

}  // namespace game
