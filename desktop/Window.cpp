/*
 * Opens and closes the SDL window with its OpenGL context, turns SDL events into the few meanings
 * the front end acts on, and reads the window size and the OpenGL ES choice from text. Opening
 * goes step by step: display, SDL subsystems, context attributes, window, context. A step that
 * fails leaves one line on why, undoes what the earlier steps took and gives null. Once a Window
 * holds both handles, its destructor releases them. The getters return cached values, which event
 * handling and the setters keep current.
 */
#include "desktop/Window.hpp"

#include <charconv>
#include <cstdlib>

#include <epoxy/gl.h>

namespace desktop {

namespace {

/// A whole number from `least` to `most` spelling all of `text`.
std::optional<int> sideLength(std::string_view text, int least, int most) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "12a" is turned down by
    // comparing `end` with the text's end. Empty text, a leading space or plus sign, and a number
    // too large for int come back as errors.
    if (error != std::errc() || end != text.data() + text.size() || value < least || value > most) return std::nullopt;
    return value;
}

}  // namespace

bool WindowSettings::setSize(std::string_view text) {
    // Splits at the first x: "100x200x300" leaves "200x300" for the height, which sideLength turns
    // down.
    const std::size_t by = text.find('x');
    if (by == std::string_view::npos) return false;
    const auto w = sideLength(text.substr(0, by), smallestSide, largestSide);
    const auto h = sideLength(text.substr(by + 1), smallestSide, largestSide);
    // Neither side is stored until both are good, so a bad height cannot leave a new width behind.
    if (!w || !h) return false;
    width = *w;
    height = *h;
    return true;
}

bool WindowSettings::glesFromEnvironment() {
    const char* value = std::getenv(glesVariable.data());
    return value && *value && std::string_view(value) != "0";
}

namespace {

// SDL counts the starts of each subsystem, so whatever undoes an open has to quit with this same
// mask.
constexpr Uint32 subsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;

// SDL_GetError holds the latest message, so callers build this text before clean-up calls that
// could replace it.
std::string sdlProblem(const std::string& what) { return what + ": " + SDL_GetError(); }

const char* contextName(bool openGlEs) { return openGlEs ? "an OpenGL ES 3.0 context" : "an OpenGL 3.3 core context"; }

// SDL reads these attributes when it creates the window and the context, so they must be set
// before both.
void requestContext(bool openGlEs) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, openGlEs ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, openGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

bool variableSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// SDL would fall back to drawing off screen; without a display nobody would see it.
bool displayAvailable(std::string& problem) {
    if (variableSet("DISPLAY") || variableSet("WAYLAND_DISPLAY") || variableSet("SDL_VIDEODRIVER")) return true;
    problem = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
}

// The same fallback when a display is named but nothing answers there, unless it was asked for.
bool onScreenDriver(std::string& problem) {
    // SDL names a driver only once its video has started, so this has to follow SDL_InitSubSystem.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (variableSet("SDL_VIDEODRIVER") || (driver != "offscreen" && driver != "dummy")) return true;
    const char* display = std::getenv("DISPLAY");
    problem = std::string("no display (nothing answers at DISPLAY=") + (display ? display : "") + ")";
    return false;
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowSettings& settings, std::string& problem) {
    if (!displayAvailable(problem)) return nullptr;
    if (SDL_InitSubSystem(subsystems) != 0) {
        problem = sdlProblem("no display (SDL could not start its video)");
        return nullptr;
    }
    if (!onScreenDriver(problem)) {
        SDL_QuitSubSystem(subsystems);
        return nullptr;
    }
    requestContext(settings.openGlEs);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (settings.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.width, settings.height, flags);
    if (!window) {
        problem = sdlProblem("cannot open a window");
        SDL_QuitSubSystem(subsystems);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        problem = sdlProblem(std::string("cannot create ") + contextName(settings.openGlEs));
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(subsystems);
        return nullptr;
    }
    // The constructor is private, out of make_unique's reach. From here on the Window owns both
    // handles, and its destructor does the clean-up.
    std::unique_ptr<Window> result(new Window(window, context, settings.openGlEs));
    result->fullScreen_ = settings.fullScreen;
    // The swap interval belongs to the current context, which the constructor has just set.
    result->setVsync(settings.vsync);
    return result;
}

Window::Window(SDL_Window* window, SDL_GLContext context, bool openGlEs)
    : window_(window), context_(context), openGlEs_(openGlEs) {
    SDL_GL_MakeCurrent(window_, context_);
    refreshSize();
}

Window::~Window() {
    // The context goes before its window, and both before the video subsystem they depend on.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(subsystems);
}

WindowEvent Window::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return WindowEvent::CloseRequested;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: return WindowEvent::ToBackground;
        case SDL_APP_DIDENTERFOREGROUND: return WindowEvent::ToForeground;
        default: break;
    }
    // The events answered above concern the whole application and carry no window ID, so they are
    // sorted out before this test.
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window_)) return WindowEvent::None;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return WindowEvent::CloseRequested;
        // Only the two focus events change focused_; minimising and restoring leave it as it is.
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; return WindowEvent::ToBackground;
        case SDL_WINDOWEVENT_MINIMIZED: return WindowEvent::ToBackground;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; return WindowEvent::ToForeground;
        case SDL_WINDOWEVENT_RESTORED: return WindowEvent::ToForeground;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: refreshSize(); return WindowEvent::Resized;
        default: return WindowEvent::None;
    }
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::setVsync(bool on) {
    // Adaptive sync first where offered. Whether a swap waits is what the driver says now: one that
    // refuses every interval (Xvfb's) never waits, and taking a refused "off" for "still on" left the
    // frame loop unpaced.
    if (on) {
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    // Adaptive sync reads back as -1 and plain sync as 1, so both count as waiting.
    vsync_ = SDL_GL_GetSwapInterval() != 0;
}

void Window::setFullScreen(bool on) {
    // The flag follows only a switch SDL accepted, so toggleFullScreen starts from the mode really
    // in use.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullScreen_ = on;
    refreshSize();
}

// Counts pixels, not window units: a 1280x720 window on a display scaled by 2 can give 2560x1440.
void Window::refreshSize() { SDL_GL_GetDrawableSize(window_, &width_, &height_); }

}  // namespace desktop
