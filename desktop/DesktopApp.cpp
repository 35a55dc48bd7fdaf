#include "desktop/DesktopApp.hpp"

#include <algorithm>
#include <iostream>

#include "desktop/AudioDevice.hpp"
#include "desktop/Screenshot.hpp"
#include "desktop/Window.hpp"
#include "engine/AssetFiles.hpp"
#include "engine/Engine.hpp"
#include "engine/LoadError.hpp"
#include "engine/replay/FrameTap.hpp"
#include "engine/ui/Button.hpp"

namespace desktop {

namespace {

// The step of every run on fixed frames, scripted walks included: 320 frames come to 320 / 60,
// about 5.3 s.
constexpr float screenshotFrameTime = 1.0f / 60.0f;

bool isEnter(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

// Picks the handler for an event: pointer or action. A type added here needs its own case in
// handlePointer, whose default branch reads whatever is left as a finger.
bool isPointerEvent(Uint32 type) {
    return type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEMOTION ||
           type == SDL_FINGERDOWN || type == SDL_FINGERUP || type == SDL_FINGERMOTION;
}

}  // namespace

// ui_ is built from font_, which works because the header declares font_ first; members are
// initialised in that order, not in the order written here.
DesktopApp::DesktopApp(engine::Engine& engine, Window& window, AudioDevice& audio, const FontChoice& font)
    : engine_(engine), window_(window), font_(font), ui_(font_), audioDevice_(audio), audio_(audio) {
    // Registered before run loads the start scene, so that first load goes through sceneLoaded as
    // well.
    engine_.addSceneLoadedListener([this](int, const std::string&) { sceneLoaded(); });
    loadTranslations();
    vsyncWanted_ = window_.vsync();
    SDL_GameControllerEventState(SDL_ENABLE);
}

// The game plays on without the table, its texts shown as it wrote them, and says why.
void DesktopApp::loadTranslations() {
    const engine::AssetFiles& assets = engine_.assetFiles();
    if (!assets.exists(translationsFile)) {
        engine_.log().debug("translations: no " + assets.describe(translationsFile) +
                            "; texts are shown as the game wrote them");
        return;
    }
    try {
        uiView_.useTranslations(Translations::read(assets, translationsFile));
    } catch (const engine::LoadError& e) {
        engine_.log().error(std::string("translations: ") + e.what());
    }
}

DesktopApp::~DesktopApp() {
    for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
}

int DesktopApp::run(const RunOptions& options) {
    if (!engine_.loadSceneNow(options.startScene)) {
        std::cerr << "velostra: scene " << options.startScene << " could not be loaded (see the log above)\n";
        return 1;
    }
    // A scripted walk counts frames, so it runs on fixed ones as a screenshot does: a click at frame
    // 320 then lands where frame 320 of the game is, however fast the machine draws.
    const bool fixedFrames = options.fixedFrames || !options.screenshot.empty() || !options.script.empty();
    ScriptedInput script = options.script;
    safeLeft_ = options.safeLeft;
    safeRight_ = options.safeRight;
    std::string problem;
    Uint64 last = SDL_GetPerformanceCounter();
    for (int frame = 1; !engine_.quitRequested(); ++frame) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        const float elapsed = static_cast<float>(frameStart - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        last = frameStart;
        float frameTime = fixedFrames ? screenshotFrameTime : elapsed;
        layOut();
        if (!script.post(frame, engine_, uiView_, problem)) {
            std::cerr << "velostra: " << problem << "\n";
            return 1;
        }
        handleEvents();
        engine_.input().steer = input_.steer();
        if (options.driver) options.driver();
        // A replay sets the frame time, so the host's clock, run after it, follows the recording too.
        if (options.tap) options.tap->beforeFrame(engine_, frameTime);
        if (options.beforeEachFrame) options.beforeEachFrame(frameTime);
        engine_.frame(frameTime);
        const bool goOn = !options.tap || options.tap->afterFrame(engine_);
        input_.endFrame();
        draw();
        audio_.update(engine_, sounds_.deliver(audioDevice_));
        if (!goOn || (options.frames > 0 && frame >= options.frames)) {
            if (!options.screenshot.empty() && !saveScreenshot(options.screenshot)) return 1;
            break;
        }
        window_.swap();
        followFrameSettings();
        // A walk to watch keeps the pace of real time: its fixed frames of 1/60 s take 1/60 s each.
        if (options.screenshot.empty()) waitForNextFrame(frameStart, fixedFrames ? screenshotFrameTime : 0);
    }
    return 0;
}

void DesktopApp::handleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (window_.handle(event)) {
            case WindowEvent::CloseRequested: engine_.quit(); break;
            case WindowEvent::ToBackground:
                releaseEverything();
                engine_.setApplicationPaused(true);
                break;
            case WindowEvent::ToForeground: engine_.setApplicationPaused(false); break;
            default: break;
        }
        handleControllerDevice(event);
        // Keys also reach the game by name, for the keys it configures itself (the car's camera key).
        if (event.type == SDL_KEYDOWN && !event.key.repeat)
            engine_.input().keysPressed.emplace_back(SDL_GetKeyName(event.key.keysym.sym));
        // Menus answer the keyboard too; the keys still reach the car (the arrows steer it in a match).
        if (event.type == SDL_KEYDOWN && !(event.key.repeat && isEnter(event.key.keysym.sym)))
            focus_.handleKey(event.key.keysym.sym, event.key.keysym.mod, uiView_);
        // And a gamepad, as the arrows and Enter; its buttons still reach the car (A fires in a match).
        if (const auto key = padMenu_.keyFor(event)) focus_.handleKey(*key, KMOD_NONE, uiView_);
        if (event.type == SDL_MOUSEMOTION && event.motion.which != SDL_TOUCH_MOUSEID) focus_.pointerUsed();
        if (isPointerEvent(event.type)) handlePointer(event);
        else handleAction(event);
    }
}

// A pad plugged in is opened, one pulled out closed (SDL has by then let go of what it held).
void DesktopApp::handleControllerDevice(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // Here `which` is a device index, as SDL_GameControllerOpen wants; in the removal event
        // below it is an instance id, hence the search through the open controllers.
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) controllers_.push_back(controller);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        const auto gone = std::find_if(controllers_.begin(), controllers_.end(), [&](SDL_GameController* controller) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == event.cdevice.which;
        });
        if (gone == controllers_.end()) return;
        SDL_GameControllerClose(*gone);
        controllers_.erase(gone);
    }
}

void DesktopApp::handleAction(const SDL_Event& event) {
    // The mapping is compared before and after the event, so only a change of an action counts. If
    // two keys hold one action, letting go of the first changes nothing while the mapping still
    // reports it held.
    std::array<bool, actionCount> before{};
    for (std::size_t i = 0; i < actionCount; ++i) before[i] = input_.held(static_cast<Action>(i));
    input_.handle(event);
    for (std::size_t i = 0; i < actionCount; ++i) {
        const auto action = static_cast<Action>(i);
        const bool now = input_.held(action);
        if (now == before[i]) continue;
        if (action == Action::FullScreen) {
            if (now) window_.toggleFullScreen();
        } else {
            pressScreenControl(action, now);
        }
    }
}

// Keys and gamepad buttons press the same on-screen controls a finger would.
void DesktopApp::pressScreenControl(Action action, bool down) {
    // The pressed button is kept per action, so the release goes to that same button even when a
    // lookup by name would by then find another or none.
    engine::Ref<engine::Button>& held = heldControls_[static_cast<std::size_t>(action)];
    if (down) {
        if (held) return;
        engine::Button* button = pressableControl(InputMapping::screenControl(action));
        // The fallback is tried when the first control is absent, inactive or not interactable, so
        // one key can serve different screens.
        if (!button) button = pressableControl(InputMapping::fallbackControl(action));
        if (!button) return;
        button->pointerDown();
        held = button;
        return;
    }
    if (engine::Button* button = held.get()) button->pointerRelease(true);
    held = nullptr;
}

engine::Button* DesktopApp::pressableControl(std::string_view name) const {
    if (name.empty()) return nullptr;
    engine::Object* object = engine_.findByName(name);
    engine::Button* button = object ? object->getComponent<engine::Button>() : nullptr;
    return button && button->isActiveAndEnabled() && button->interactable ? button : nullptr;
}

void DesktopApp::handlePointer(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as fingers as well; their copies as mouse clicks are left out.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            const CanvasPoint at =
                engine_.uiLayout().fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) pointer_.press(UiPointer::mouse, at, uiView_);
            else pointer_.release(UiPointer::mouse, at, uiView_);
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            pointer_.move(UiPointer::mouse,
                          engine_.uiLayout().fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
                          uiView_);
            return;
        default: {
            // A finger's place comes as a share of the window's width and height.
            const CanvasPoint at = engine_.uiLayout().fromWindow(event.tfinger.x * static_cast<float>(window_.width()),
                                                                 event.tfinger.y * static_cast<float>(window_.height()));
            const auto finger = static_cast<std::int64_t>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) pointer_.press(finger, at, uiView_);
            else if (event.type == SDL_FINGERUP) pointer_.release(finger, at, uiView_);
            else pointer_.move(finger, at, uiView_);
            return;
        }
    }
}

void DesktopApp::releaseEverything() {
    input_.releaseAll();
    padMenu_.reset();
    for (std::size_t i = 0; i < actionCount; ++i) pressScreenControl(static_cast<Action>(i), false);
    pointer_.cancelAll();
}

void DesktopApp::sceneLoaded() {
    heldControls_.fill(nullptr);
    uiView_.forgetWidgets();
    pointer_.forgetWidgets();
    audio_.forgetSceneSources();
}

void DesktopApp::layOut() { engine_.uiLayout().setScreen({window_.width(), window_.height(), safeLeft_, safeRight_}); }

void DesktopApp::draw() {
    layOut();
    scene_.gather(engine_);
    renderer_.draw(scene_.camera(), scene_.lighting(), scene_.items(), scene_.glows(), window_.width(), window_.height());
    particles_.draw(scene_.camera(), scene_.lighting(), scene_.particles(), window_.width(), window_.height());
    ui_.begin(engine_.uiLayout());
    // The keyboard's choice looks as the mouse's would, framed; the last draw's buttons choose it.
    const engine::Button* chosen = focus_.shown() ? focus_.focused(uiView_) : nullptr;
    uiView_.draw(engine_, ui_, pointer_.hovered() ? pointer_.hovered() : chosen);
    if (!pointer_.hovered()) focus_.drawHighlight(ui_, uiView_);
    drawNotches();
    ui_.end();
}

// A camera's housing halfway up the edge, rounded on its inner side, about as phones have it.
void DesktopApp::drawNotches() {
    const engine::UiLayout& layout = engine_.uiLayout();
    const CanvasRect safe = layout.safeArea();
    const CanvasPoint canvas = layout.canvasSize();
    const float height = canvas.y * 0.34f, bottom = (canvas.y - height) * 0.5f;
    const engine::Color black{0, 0, 0, 1};
    const auto notch = [&](float edge, float width, bool onLeft) {
        if (width <= 0) return;
        const float depth = width * 0.6f, round = std::min(depth, height * 0.5f);
        const float straight = depth - round * 0.5f;
        ui_.drawPanel({onLeft ? edge : edge - straight, bottom, straight, height}, black);
        ui_.drawDisc({onLeft ? edge + straight - round * 0.5f : edge - depth, bottom, round, height}, black);
    };
    notch(0, safe.x, true);
    notch(canvas.x, canvas.x - safe.right(), false);
}

Picture DesktopApp::redraw() {
    draw();
    return Screenshot::readBackBuffer(window_.width(), window_.height());
}

void DesktopApp::followFrameSettings() {
    const bool wanted = engine_.vsyncCount() > 0;
    // Compared with the last wish rather than with the window's actual state, so a window that
    // does not grant vsync is not asked again each frame.
    if (wanted != vsyncWanted_) {
        vsyncWanted_ = wanted;
        window_.setVsync(wanted);
    }
}

// Without vsync, the game's target frame rate keeps the loop from spinning flat out; fixed frames are
// paced to their own length whatever the swap did.
void DesktopApp::waitForNextFrame(Uint64 frameStart, float fixedFrameTime) const {
    const int target = engine_.targetFrameRate();
    const double period = fixedFrameTime > 0 ? fixedFrameTime : window_.vsync() || target <= 0 ? 0 : 1.0 / target;
    if (period <= 0) return;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    const double wait = period - spent;
    if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
}

bool DesktopApp::saveScreenshot(const std::filesystem::path& file) const {
    const Picture picture = Screenshot::readBackBuffer(window_.width(), window_.height());
    std::string problem;
    if (Screenshot::writePng(file, picture, problem)) return true;
    std::cerr << "velostra: " << problem << "\n";
    return false;
}

}  // namespace desktop
