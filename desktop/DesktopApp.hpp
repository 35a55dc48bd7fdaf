#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "desktop/AudioMirror.hpp"
#include "desktop/FontAtlas.hpp"
#include "desktop/InputMapping.hpp"
#include "desktop/PadMenuKeys.hpp"
#include "desktop/ParticleRenderer.hpp"
#include "desktop/Renderer.hpp"
#include "desktop/SceneView.hpp"
#include "desktop/Screenshot.hpp"
#include "desktop/ScriptedInput.hpp"
#include "desktop/SoundBank.hpp"
#include "desktop/UiKeyboardFocus.hpp"
#include "desktop/UiPointer.hpp"
#include "desktop/UiRenderer.hpp"
#include "desktop/UiView.hpp"
#include "engine/Ref.hpp"

namespace engine {
class Button;
class FrameTap;
class Engine;
}  // namespace engine

namespace desktop {

class AudioDevice;
class Window;

struct RunOptions {
    int startScene = 0;
    int frames = 0;                    // 0: until the window closes or the game quits
    std::filesystem::path screenshot;  // when set: a fixed 1/60 s per frame, and the last frame saved here
    std::function<void(float realSeconds)> beforeEachFrame;  // e.g. the host bridge's own clock
    ScriptedInput script;                                    // keys and clicks played at given frames
    std::function<void()> driver;  // e.g. the autopilot: runs after the player's input is read, before each frame
    engine::FrameTap* tap = nullptr;  // records the match or plays a recorded one back
    bool fixedFrames = false;  // a fixed 1/60 s per frame without a screenshot too (a walk that counts frames)
    // Pixels at the window's left and right edges the UI keeps clear of, as of a phone's notch.
    int safeLeft = 0, safeRight = 0;
};

/// The playable front end: runs the engine loop in real time in a window, draws the scene and
/// the UI, plays the sound, and turns keyboard, mouse, touch and gamepads into the game's input.
class DesktopApp {
public:
    /// The table of English and Chinese texts, under the asset folder.
    static constexpr std::string_view translationsFile = "text/translations.json";

    /// Needs the window's OpenGL context current; throws ShaderError or FontError.
    DesktopApp(engine::Engine& engine, Window& window, AudioDevice& audio, const FontChoice& font);
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;
    ~DesktopApp();

    /// Returns the process's exit status.
    int run(const RunOptions& options);

    /// The UI as last drawn.
    const UiView& uiView() const { return uiView_; }
    /// Draws the scene and the UI again as they stand, without running a frame, and reads the
    /// picture back: pictures of one moment with and without something in it.
    Picture redraw();

private:
    void loadTranslations();
    void handleEvents();
    void handleAction(const SDL_Event& event);
    void handleControllerDevice(const SDL_Event& event);
    void handlePointer(const SDL_Event& event);
    void pressScreenControl(Action action, bool down);
    /// The on-screen button of that name when it can be pressed now, else null.
    engine::Button* pressableControl(std::string_view name) const;
    void releaseEverything();
    void sceneLoaded();
    /// Lays the UI out for the window as it is now.
    void layOut();
    void draw();
    /// Blacks out a notch in each safe inset, so a picture shows what a phone would.
    void drawNotches();
    void followFrameSettings();
    void waitForNextFrame(Uint64 frameStart, float fixedFrameTime) const;
    bool saveScreenshot(const std::filesystem::path& file) const;

    engine::Engine& engine_;
    Window& window_;
    SoundBank sounds_;  // first, so that its worker is at work while the rest is built
    Renderer renderer_;
    ParticleRenderer particles_;
    FontAtlas font_;
    UiRenderer ui_;
    SceneView scene_;
    UiView uiView_;
    UiPointer pointer_;
    UiKeyboardFocus focus_;
    PadMenuKeys padMenu_;
    InputMapping input_;
    AudioDevice& audioDevice_;
    AudioMirror audio_;
    std::array<engine::Ref<engine::Button>, actionCount> heldControls_{};
    std::vector<SDL_GameController*> controllers_;
    bool vsyncWanted_ = true;
    int safeLeft_ = 0, safeRight_ = 0;
};

}  // namespace desktop
