/*
 * Checks how command line texts of the form NAME@FRAME or NAME@FROM-UNTIL become steps that press
 * a key or click a named thing. Good texts are compared field by field; bad ones must throw
 * std::invalid_argument with a message that says what is wrong.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "desktop/ScriptedInput.hpp"

using desktop::ScriptedInput;

TEST(ScriptedInput, ReadsWhatAndWhenFromTheCommandLine) {
    const struct {
        const char* text;
        bool isKey;
        const char* what;
        SDL_Keycode key;
        // The step covers the frames from the first number up to, but not including, the second. A
        // single frame 300 therefore becomes 300 to 301.
        int from, until;
    } cases[] = {
        {"Escape@300", true, "Escape", SDLK_ESCAPE, 300, 301},
        {"Left@100-160", true, "Left", SDLK_LEFT, 100, 160},
        {"P@2", true, "P", SDLK_p, 2, 3},
        {"main manue/play button@30", false, "main manue/play button", SDLK_UNKNOWN, 30, 31},
        {"a@b@5-9", false, "a@b", SDLK_UNKNOWN, 5, 9},
    };
    for (const auto& c : cases) {
        // The name ends at the last @, so "a@b@5-9" clicks "a@b". A click has no key and keeps
        // SDLK_UNKNOWN.
        const ScriptedInput::Step step = c.isKey ? ScriptedInput::parseKey(c.text) : ScriptedInput::parseClick(c.text);
        EXPECT_EQ(step.isKey, c.isKey) << c.text;
        EXPECT_EQ(step.what, c.what) << c.text;
        EXPECT_EQ(step.key, c.key) << c.text;
        EXPECT_EQ(step.from, c.from) << c.text;
        EXPECT_EQ(step.until, c.until) << c.text;
    }
}

TEST(ScriptedInput, RefusesTextsItCannotPlaySayingWhy) {
    const struct {
        const char* text;
        bool isKey;
        const char* why;
    } cases[] = {
        {"Escape", true, "expected NAME@FRAME"},
        {"@30", false, "expected NAME@FRAME"},
        {"Escape@", true, "not a frame number"},
        {"Escape@0", true, "not a frame number"},
        {"Escape@12x", true, "not a frame number"},
        {"Left@100-100", true, "let go after"},
        {"Left@100-50", true, "let go after"},
        {"Lefty@100", true, "no key is called \"Lefty\""},
    };
    // Frames count from 1, and a range must hold for at least one frame, so 100-100 is refused
    // like 100-50.
    for (const auto& c : cases) {
        try {
            c.isKey ? ScriptedInput::parseKey(c.text) : ScriptedInput::parseClick(c.text);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << c.text << ": " << e.what();
        }
    }
}
