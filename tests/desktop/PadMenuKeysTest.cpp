/*
 * Checks how gamepad events become menu keys: a button gives its key when pressed, and the left
 * stick gives one arrow per tilt. The two helpers build the SDL events by hand, so no pad needs to
 * be attached. PadMenuKeys remembers the stick between calls, which makes the order of the stick
 * checks part of the test.
 */
#include <gtest/gtest.h>

#include "desktop/PadMenuKeys.hpp"

using desktop::PadMenuKeys;

namespace {

SDL_Event button(SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    // Zeroed first, so the fields not set here, such as the pad's id, are all 0.
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}

SDL_Event axis(SDL_GameControllerAxis a, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(a);
    e.caxis.value = value;
    return e;
}

}  // namespace

TEST(PadMenuKeys, TheDpadAndAAreTheArrowsAndEnterWhenPressed) {
    PadMenuKeys pad;
    const struct {
        SDL_GameControllerButton button;
        std::optional<SDL_Keycode> key;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDLK_LEFT}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDLK_RIGHT},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, SDLK_UP},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDLK_DOWN},
        {SDL_CONTROLLER_BUTTON_A, SDLK_RETURN},       {SDL_CONTROLLER_BUTTON_B, std::nullopt},
        {SDL_CONTROLLER_BUTTON_START, std::nullopt},
    };
    // One pad serves all the cases, so a press must also work after other buttons have come and
    // gone.
    for (const auto& c : cases) {
        EXPECT_EQ(pad.keyFor(button(c.button, true)), c.key) << "button " << c.button;
        EXPECT_EQ(pad.keyFor(button(c.button, false)), std::nullopt) << "letting go of button " << c.button;
    }
}

// One step per tilt: held over, wobbling near the edge, it does not step again until let back.
TEST(PadMenuKeys, TheStickStepsOncePerTilt) {
    // The steps build on each other. 30000 gives a key, and dropping to 13000 does not arm the
    // stick again, though 12000 from rest was too little to step. Only after the return to 0 does
    // the next tilt count.
    PadMenuKeys pad;
    EXPECT_EQ(pad.keyFor(axis(SDL_CONTROLLER_AXIS_LEFTX, 12000)), std::nullopt) << "under half way";
    EXPECT_EQ(pad.keyFor(axis(SDL_CONTROLLER_AXIS_LEFTX, 30000)), SDLK_RIGHT);
    EXPECT_EQ(pad.keyFor(axis(SDL_CONTROLLER_AXIS_LEFTX, 32767)), std::nullopt) << "still held over";
    EXPECT_EQ(pad.keyFor(axis(SDL_CONTROLLER_AXIS_LEFTX, 13000)), std::nullopt) << "a wobble";
    EXPECT_EQ(pad.keyFor(axis(SDL_CONTROLLER_AXIS_LEFTX, 30000)), std::nullopt) << "a wobble stepped again";
    EXPECT_EQ(pad.keyFor(axis(SDL_CONTROLLER_AXIS_LEFTX, 0)), std::nullopt);
    // The lowest Sint16 has no positive counterpart, since the range ends at 32767, so this end is
    // tried with its exact value.
    EXPECT_EQ(pad.keyFor(axis(SDL_CONTROLLER_AXIS_LEFTX, -32768)), SDLK_LEFT) << "full left";
    EXPECT_EQ(pad.keyFor(axis(SDL_CONTROLLER_AXIS_LEFTY, 32767)), SDLK_DOWN) << "SDL's y grows downwards";
    EXPECT_EQ(pad.keyFor(axis(SDL_CONTROLLER_AXIS_LEFTY, 0)), std::nullopt);
    EXPECT_EQ(pad.keyFor(axis(SDL_CONTROLLER_AXIS_LEFTY, -32768)), SDLK_UP);
    EXPECT_EQ(pad.keyFor(axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767)), std::nullopt) << "the right stick";
    // The stick was last reported fully up, so without the reset the same value would give no key.
    pad.reset();
    EXPECT_EQ(pad.keyFor(axis(SDL_CONTROLLER_AXIS_LEFTY, -32768)), SDLK_UP) << "after a reset a held tilt steps again";
}
