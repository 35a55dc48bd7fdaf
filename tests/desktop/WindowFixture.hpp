#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "desktop/Window.hpp"

/// Opens a window for a test into `window`. A display that is named but does not answer is tried
/// again a few times (a loaded machine can be slow), then the test fails; only a machine without any
/// display skips, saying why.
inline void openTestWindow(const desktop::WindowSettings& settings, std::unique_ptr<desktop::Window>& window) {
    constexpr int tries = 5;
    std::string problem;
    window = desktop::Window::open(settings, problem);
    if (window) return;
    const auto set = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value && *value;
    };
    if (set("VELOSTRA_NO_DISPLAY")) GTEST_SKIP() << "window tests need an X server: " << std::getenv("VELOSTRA_NO_DISPLAY");
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) GTEST_SKIP() << "window tests need an X server: " << problem;
    for (int attempt = 1; attempt < tries && !window; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        window = desktop::Window::open(settings, problem);
    }
    if (!window) FAIL() << "no window after " << tries << " tries: " << problem;
}

/// Opens a window (640 x 360 unless a test asks otherwise) for each test (see openTestWindow).
/// Its context is OpenGL ES 3.0 when VELOSTRA_GLES asks for it (ctest runs every window test both ways), else
/// desktop OpenGL.
class WindowFixture : public ::testing::Test {
protected:
    static constexpr int width = 640;
    static constexpr int height = 360;

    void SetUp() override { openWindow(width, height); }
    /// True when the set-up stopped the test (skipped, or failed to open the window).
    bool setUpStopped() const { return IsSkipped() || HasFatalFailure(); }

    void openWindow(int windowWidth, int windowHeight) {
        desktop::WindowSettings settings;
        settings.width = windowWidth;
        settings.height = windowHeight;
        settings.vsync = false;
        settings.openGlEs = desktop::WindowSettings::glesFromEnvironment();
        openTestWindow(settings, window);
    }

    /// Where tests leave their pictures for people to look at; those drawn under OpenGL ES begin with "gles-".
    static std::filesystem::path screenshotPath(const std::string& name) {
        const std::filesystem::path folder = VELOSTRA_SCREENSHOT_DIR;
        std::filesystem::create_directories(folder);
        return folder / ((desktop::WindowSettings::glesFromEnvironment() ? "gles-" : "") + name + ".png");
    }

    std::unique_ptr<desktop::Window> window;
};
