/*
 * Feeds setSize() a table of texts: an exact "WIDTHxHEIGHT" within the limits is taken, and a
 * refused one leaves both default sizes untouched.
 */
#include <gtest/gtest.h>

#include "desktop/Window.hpp"

using desktop::WindowSettings;

TEST(WindowSize, TakesWidthByHeightAndRefusesAnythingElse) {
    // 64 and 63 lie on either side of the smallest width, 8192 and 8193 of the greatest height.
    // Refused rows leave out the sizes, which are then not read.
    const struct {
        const char* text;
        bool accepted;
        int width, height;
    } cases[] = {
        {"960x540", true, 960, 540},
        {"64x8192", true, 64, 8192},
        {"63x720", false},
        {"1280x8193", false},
        {"4294968576x720", false},  // would wrap round to 1280 if read unchecked
        {"1280x 720", false},
        {" 1280x720", false},
        {"1280x720 ", false},
        {"1280X720", false},
        {"1280x", false},
        {"x720", false},
        {"1280x720x1", false},
        {"-1280x720", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // Made anew for each row, so an accepted size cannot carry over into the next.
        WindowSettings settings;
        EXPECT_EQ(settings.setSize(c.text), c.accepted) << '"' << c.text << '"';
        EXPECT_EQ(settings.width, c.accepted ? c.width : WindowSettings().width) << c.text;
        EXPECT_EQ(settings.height, c.accepted ? c.height : WindowSettings().height) << c.text;
    }
}
