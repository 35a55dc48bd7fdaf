/*
 * Checks how keys, gamepad buttons and axes become game actions. The lookup tests ask the static
 * mappings directly; the others feed hand-made SDL events to handle and then ask for held, pressed
 * or steer. Held lasts until the release, while pressed lasts until endFrame, so the order of
 * events and endFrame calls is part of each test.
 */
#include <gtest/gtest.h>

#include "desktop/InputMapping.hpp"

using desktop::Action;
using desktop::InputMapping;

namespace {

// The event is zeroed first, so fields that are not set here hold no stray values.
SDL_Event key(SDL_Keycode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event button(SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}

// The value covers the signed 16-bit range of SDL axes, from -32768 to 32767.
SDL_Event axis(SDL_GameControllerAxis a, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(a);
    e.caxis.value = value;
    return e;
}

}  // namespace

TEST(InputMapping, KeysMapToTheirActions) {
    const struct {
        SDL_Keycode key;
        Action action;
    } cases[] = {
        {SDLK_LEFT, Action::SteerLeft}, {SDLK_a, Action::SteerLeft},   {SDLK_RIGHT, Action::SteerRight},
        {SDLK_d, Action::SteerRight},   {SDLK_SPACE, Action::Fire},    {SDLK_m, Action::Missile},
        {SDLK_ESCAPE, Action::Pause},   {SDLK_p, Action::Pause},
        {SDLK_F11, Action::FullScreen},
    };
    for (const auto& c : cases) {
        const auto mapped = InputMapping::actionForKey(c.key);
        // Stops before the dereference below, which is undefined for an empty optional, and names
        // the key that has no action.
        ASSERT_TRUE(mapped.has_value()) << SDL_GetKeyName(c.key);
        EXPECT_EQ(*mapped, c.action) << SDL_GetKeyName(c.key);
    }
    EXPECT_FALSE(InputMapping::actionForKey(SDLK_s).has_value());
    // The car accelerates on its own: Up and W, once the throttle, do nothing.
    EXPECT_FALSE(InputMapping::actionForKey(SDLK_UP).has_value());
    EXPECT_FALSE(InputMapping::actionForKey(SDLK_w).has_value());
    // Having no action does not mean a key is ignored by the game, so an unmapped key here may
    // still have a use.
    EXPECT_FALSE(InputMapping::actionForKey(SDLK_c).has_value()) << "the cars' camera key reaches the game by name";
    EXPECT_FALSE(InputMapping::actionForKey(SDLK_RETURN).has_value());
}

TEST(InputMapping, GamepadButtonsMapToTheirActions) {
    const struct {
        SDL_GameControllerButton button;
        Action action;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Action::SteerLeft}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Action::SteerRight},
        {SDL_CONTROLLER_BUTTON_A, Action::Fire},              {SDL_CONTROLLER_BUTTON_B, Action::Missile},
        {SDL_CONTROLLER_BUTTON_START, Action::Pause},         {SDL_CONTROLLER_BUTTON_Y, Action::Camera},
    };
    for (const auto& c : cases) {
        const auto mapped = InputMapping::actionForButton(c.button);
        ASSERT_TRUE(mapped.has_value()) << SDL_GameControllerGetStringForButton(c.button);
        EXPECT_EQ(*mapped, c.action) << SDL_GameControllerGetStringForButton(c.button);
    }
    EXPECT_FALSE(InputMapping::actionForButton(SDL_CONTROLLER_BUTTON_BACK).has_value());
    EXPECT_FALSE(InputMapping::actionForButton(SDL_CONTROLLER_BUTTON_DPAD_UP).has_value()) << "the car accelerates on its own";
    EXPECT_FALSE(InputMapping::actionForButton(SDL_CONTROLLER_BUTTON_X).has_value()) << "the car accelerates on its own";
}

TEST(InputMapping, FireIsHeldUntilReleasedAndPressedOnlyInItsFirstFrame) {
    InputMapping input;
    input.handle(key(SDLK_SPACE, true));
    EXPECT_TRUE(input.held(Action::Fire));
    EXPECT_TRUE(input.pressed(Action::Fire));
    // Ends the first frame: from here Fire is held but no longer newly pressed.
    input.endFrame();
    // A repeated key-down must not count as a new press, or holding the key would fire the press
    // again and again.
    input.handle(key(SDLK_SPACE, true, true));  // the keyboard's auto-repeat
    EXPECT_TRUE(input.held(Action::Fire));
    EXPECT_FALSE(input.pressed(Action::Fire));
    input.handle(key(SDLK_SPACE, false));
    EXPECT_FALSE(input.held(Action::Fire));
}

TEST(InputMapping, SteeringCombinesKeysAndReleasingOneKeyKeepsTheOther) {
    InputMapping input;
    input.handle(key(SDLK_LEFT, true));
    EXPECT_FLOAT_EQ(input.steer(), -1);
    // Left and A both steer left. Pressing the second must not double the steering, and letting it
    // go must not cancel the first, so the keys have to be tracked one by one.
    input.handle(key(SDLK_a, true));
    input.handle(key(SDLK_a, false));
    EXPECT_FLOAT_EQ(input.steer(), -1) << "Left is still held";
    input.handle(key(SDLK_d, true));
    EXPECT_FLOAT_EQ(input.steer(), 0) << "left and right cancel";
    // D is still down, so with Left gone the steering swings from 0 to full right.
    input.handle(key(SDLK_LEFT, false));
    EXPECT_FLOAT_EQ(input.steer(), 1);
}

TEST(InputMapping, TheLeftStickSteersOutsideItsDeadZone) {
    InputMapping input;
    // About 9 percent of full travel, which must still count as centred.
    input.handle(axis(SDL_CONTROLLER_AXIS_LEFTX, 3000));
    EXPECT_FLOAT_EQ(input.steer(), 0) << "a resting stick's drift";
    input.handle(axis(SDL_CONTROLLER_AXIS_LEFTX, -16384));
    // -16384 / 32768 is -0.5. Outside the dead zone the value is passed on as it is; stretching it
    // from the edge of the zone would miss the tolerance of 0.01.
    EXPECT_NEAR(input.steer(), -0.5f, 0.01f);
    input.handle(axis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    EXPECT_FLOAT_EQ(input.steer(), 1);
    // The stick is still at full right from the event above, so adding the d-pad would give 2
    // without a limit.
    input.handle(button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true));
    EXPECT_FLOAT_EQ(input.steer(), 1) << "stick and d-pad together stay within full lock";
}

TEST(InputMapping, TheRightTriggerFiresAndButtonsPressOnce) {
    InputMapping input;
    // The trigger is an axis, yet it has to behave like a button: far in counts as a press, and
    // falling back to 1000 as the release.
    input.handle(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
    EXPECT_TRUE(input.held(Action::Fire));
    EXPECT_TRUE(input.pressed(Action::Fire));
    input.handle(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1000));
    EXPECT_FALSE(input.held(Action::Fire));

    input.handle(button(SDL_CONTROLLER_BUTTON_B, true));
    EXPECT_TRUE(input.pressed(Action::Missile));
    // Clears what was newly pressed but leaves what is held.
    input.endFrame();
    EXPECT_FALSE(input.pressed(Action::Missile));
    EXPECT_TRUE(input.held(Action::Missile));
}

TEST(InputMapping, ReleaseAllForgetsHeldKeysWhenFocusIsLost) {
    InputMapping input;
    input.handle(key(SDLK_SPACE, true));
    input.handle(key(SDLK_RIGHT, true));
    // Stick positions have to be forgotten along with the keys, or the car would go on steering
    // left.
    input.handle(axis(SDL_CONTROLLER_AXIS_LEFTX, -20000));
    input.releaseAll();
    EXPECT_FALSE(input.held(Action::Fire));
    EXPECT_FLOAT_EQ(input.steer(), 0);
    // This release has no matching press any more. It must be harmless, so that the next press
    // counts as usual.
    input.handle(key(SDLK_SPACE, false));  // the release that arrives after focus returns
    input.handle(key(SDLK_SPACE, true));
    EXPECT_TRUE(input.held(Action::Fire));
}
