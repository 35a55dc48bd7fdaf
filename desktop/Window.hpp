#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <SDL.h>

namespace desktop {

struct WindowSettings {
    std::string title = "Velostra";
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool vsync = true;
    bool visible = true;
    /// An OpenGL ES 3.0 context, as phones and pads have, instead of desktop OpenGL 3.3 core.
    bool openGlEs = false;

    static constexpr int smallestSide = 64;
    static constexpr int largestSide = 8192;
    /// Sets width and height from "WIDTHxHEIGHT" (as on the command line); false, changing nothing,
    /// unless both are whole numbers from smallestSide to largestSide with nothing around them.
    bool setSize(std::string_view text);
    /// True when the environment variable VELOSTRA_GLES asks for OpenGL ES (set, and neither empty
    /// nor "0"), as `--gles` does.
    static bool glesFromEnvironment();
    static constexpr std::string_view glesVariable = "VELOSTRA_GLES";
};

/// What a window event means to the front end. The application goes to the background when the window
/// loses focus or is minimised, or when the system says so (a phone's app switched away from), and
/// comes back when it has the focus again, is restored, or is in the foreground again.
enum class WindowEvent { None, CloseRequested, ToBackground, ToForeground, Resized };

/// An SDL window with an OpenGL 3.3 core or OpenGL ES 3.0 context, whose functions are reached
/// through libepoxy.
class Window {
public:
    /// Opens a window; without a display (or without the OpenGL asked for) returns null and sets
    /// `problem` to one line saying why.
    static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& problem);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// Reads an SDL event: keeps the size up to date and says what it means for the window.
    WindowEvent handle(const SDL_Event& event);

    void swap();
    void setVsync(bool on);
    bool vsync() const { return vsync_; }
    void setFullScreen(bool on);
    void toggleFullScreen() { setFullScreen(!fullScreen_); }
    bool fullScreen() const { return fullScreen_; }
    bool focused() const { return focused_; }
    /// True under an OpenGL ES context.
    bool openGlEs() const { return openGlEs_; }

    /// Size of the drawable area in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Window* sdlWindow() const { return window_; }

private:
    Window(SDL_Window* window, SDL_GLContext context, bool openGlEs);
    void refreshSize();

    SDL_Window* window_;
    SDL_GLContext context_;
    int width_ = 0;
    int height_ = 0;
    bool vsync_ = false;
    bool fullScreen_ = false;
    bool focused_ = true;
    bool openGlEs_ = false;
};

}  // namespace desktop
