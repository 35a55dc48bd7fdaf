#include <SDL.h>

#include "WindowFixture.hpp"

// The frame loop waits for the next frame itself unless a swap waits for the display: the window's word
// on vsync must be the driver's, also when the driver refuses a swap interval (Xvfb refuses them all).
TEST_F(WindowFixture, VsyncIsWhatTheDriverSaysAfterEverySwitch) {
    for (const bool wanted : {true, false, true, false}) {
        window->setVsync(wanted);
        EXPECT_EQ(window->vsync(), SDL_GL_GetSwapInterval() != 0) << "after asking for vsync " << (wanted ? "on" : "off");
    }
    EXPECT_FALSE(window->vsync()) << "switched off, it reads as on";
}
