#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "desktop/Window.hpp"

/// Opens a window (640 x 360 unless a test asks otherwise) for each test, or skips the test saying why no display is there.
/// Its context is OpenGL ES 3.0 when VELOSTRA_GLES asks for it (ctest runs every window test both ways), else
/// desktop OpenGL.
class WindowFixture : public ::testing::Test {
protected:
    static constexpr int width = 640;
    static constexpr int height = 360;

    void SetUp() override { openWindow(width, height); }

    void openWindow(int windowWidth, int windowHeight) {
        std::string problem;
        desktop::WindowSettings settings;
        settings.width = windowWidth;
        settings.height = windowHeight;
        settings.vsync = false;
        settings.openGlEs = desktop::WindowSettings::glesFromEnvironment();
        window = desktop::Window::open(settings, problem);
        if (!window) {
            const char* why = std::getenv("VELOSTRA_NO_DISPLAY");
            GTEST_SKIP() << "window tests need an X server: " << (why ? why : problem);
        }
    }

    /// Where tests leave their pictures for people to look at; those drawn under OpenGL ES begin with "gles-".
    static std::filesystem::path screenshotPath(const std::string& name) {
        const std::filesystem::path folder = VELOSTRA_SCREENSHOT_DIR;
        std::filesystem::create_directories(folder);
        return folder / ((desktop::WindowSettings::glesFromEnvironment() ? "gles-" : "") + name + ".png");
    }

    std::unique_ptr<desktop::Window> window;
};
