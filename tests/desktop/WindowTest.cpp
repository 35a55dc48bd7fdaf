#include <cstdlib>

#include <gtest/gtest.h>

#include "desktop/Window.hpp"

// Runs without the Xvfb wrapper: this is the machine without a display.
TEST(Window, WithoutADisplayOpeningFailsWithOneClearLine) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    std::string problem;
    const auto window = desktop::Window::open({}, problem);
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(problem.find("no display"), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << "one line";
}
