#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WindowFixture.hpp"
#include "desktop/AudioDevice.hpp"
#include "desktop/DesktopApp.hpp"
#include "desktop/FontLocator.hpp"
#include "desktop/Screenshot.hpp"
#include "engine/Engine.hpp"
#include "engine/TemporaryFolder.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameDemo.hpp"
#include "game/GameSetup.hpp"
#include "game/signals/CoreSignals.hpp"

using namespace desktop;

inline bool activeAt(const engine::Engine& engine, std::string_view path) {
    const engine::Object* object = engine.findPath(path);
    if (!object) ADD_FAILURE() << "no object at " << path;
    return object && object->activeInHierarchy();
}

inline bool overlap(const desktop::CanvasRect& a, const desktop::CanvasRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.top() && b.y < a.top();
}

/// The real game on its real scenes, run for a few frames in a window and photographed.
class AppScreens : public WindowFixture {
protected:
    void SetUp() override {
        openWindow(windowWidth, windowHeight);
        if (setUpStopped()) return;
        folder.emplace("velostra-screens");
        engine::EngineSettings settings;
        // VELOSTRA_ASSETS may point the screens at the asset archive.
        settings.findAssets(VELOSTRA_ASSET_ROOT, VELOSTRA_BUILT_ASSETS);
        settings.preferencesFile = folder->path() / "preferences.json";
        engine = std::make_unique<engine::Engine>(std::move(settings));
        game::setUpGame(*engine);
        std::string problem;
        font = FontLocator::choose(nullptr, engine->assetFiles(), problem);
        if (!font) GTEST_SKIP() << "no Chinese font: " << problem;
        app.emplace(*engine, *window, audio, *font);
    }
    void TearDown() override {
        app.reset();
        engine.reset();
        folder.reset();
    }

    /// Runs `frames` frames of a scene, saves the picture and checks it shows a scene and its text.
    /// A script's clicks must each find their button on screen, or the run fails.
    /// `beforeFrame`, when given, runs each frame after the frame's events are read.
    void photograph(int scene, int frames, const std::string& name, ScriptedInput script = {},
                    std::function<void()> beforeFrame = {}) {
        const auto file = screenshotPath(name);
        // As the game does when started in a match: level 1's parameters, as its button writes them.
        if (scene >= 1 && launchLevel) game::GameDemo::launch(*engine);
        RunOptions options;
        options.startScene = scene;
        options.frames = frames;
        options.screenshot = file;
        options.script = std::move(script);
        options.driver = std::move(beforeFrame);
        options.safeLeft = safeLeft;
        options.safeRight = safeRight;
        ASSERT_EQ(app->run(options), 0);
        std::string problem;
        const Picture picture = Screenshot::readPng(file, problem);
        ASSERT_EQ(picture.width, window->width()) << problem;
        checkPicture(picture, name);
    }

    /// Draws the game as it stands, mid-run (from a `beforeFrame`), saves the picture and checks it as
    /// photograph() does.
    void snapshot(const std::string& name) {
        const Picture picture = app->redraw();
        std::string problem;
        EXPECT_TRUE(Screenshot::writePng(screenshotPath(name), picture, problem)) << problem;
        checkPicture(picture, name);
    }

    /// The picture shows a scene and its text: labels in plain sight inked where they are laid out,
    /// none running into another, every one inside the safe screen.
    void checkPicture(const Picture& picture, const std::string& name) {

        std::set<std::uint32_t> colours;
        for (std::size_t i = 0; i < picture.rgba.size(); i += 4 * 31)
            colours.insert(picture.rgba[i] | picture.rgba[i + 1] << 8 | picture.rgba[i + 2] << 16);
        EXPECT_GT(colours.size(), 50u) << name << " is (nearly) a single colour";

        // Every sizeable label in plain sight shows pixels of its own colour inside the rectangle
        // the layout gave it.
        int checked = 0;
        const engine::UiLayout& layout = engine->uiLayout();
        const float s = layout.scale();
        // A label's ink grows with the window's area: ten pixels at 1280 x 720.
        const int fewestInked = std::max(2, 10 * picture.width * picture.height / (1280 * 720));
        const auto& hits = app->uiView().hits();
        for (const PlacedText& placed : app->uiView().texts()) {
            const engine::Color c = placed.text->color;
            if (placed.text->text.empty() || placed.fontSize < 20 || c.a < 0.9f) continue;
            const bool covered = std::any_of(hits.begin() + static_cast<std::ptrdiff_t>(placed.hitsBefore), hits.end(),
                                             [&](const UiHit& hit) { return overlap(hit.rect, placed.rect); });
            if (covered) continue;
            int matching = 0;
            const int top = std::max(0, static_cast<int>((layout.canvasSize().y - placed.rect.top()) * s));
            const int bottom = std::min(picture.height, static_cast<int>((layout.canvasSize().y - placed.rect.y) * s));
            const int left = std::max(0, static_cast<int>(placed.rect.x * s));
            const int right = std::min(picture.width, static_cast<int>(placed.rect.right() * s));
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    const std::uint8_t* px = picture.pixel(x, y);
                    const float d = std::abs(px[0] / 255.0f - c.r) + std::abs(px[1] / 255.0f - c.g) + std::abs(px[2] / 255.0f - c.b);
                    matching += d < 0.15f;
                }
            }
            EXPECT_GT(matching, fewestInked) << name << ": no pixels of the label \"" << placed.text->text << "\" where it is laid out";
            ++checked;
        }
        EXPECT_GT(checked, 0) << name << " shows no label to check";
        expectNoLabelsRunIntoEachOther(name);
        expectEveryLabelInsideTheSafeScreen(name);
    }

    /// No glyph is cut by the screen's edge or drawn where a notch may be.
    void expectEveryLabelInsideTheSafeScreen(const std::string& name) {
        const engine::UiLayout& layout = engine->uiLayout();
        const CanvasRect safe = layout.safeArea();
        const float slack = 1 / layout.scale();  // a pixel, for antialiased edges
        for (const PlacedText& placed : app->uiView().texts()) {
            const CanvasRect ink = placed.ink;
            if (ink.width <= 0 || placed.text->color.a <= 0) continue;
            EXPECT_TRUE(ink.x >= safe.x - slack && ink.right() <= safe.right() + slack && ink.y >= safe.y - slack &&
                        ink.top() <= safe.top() + slack)
                << name << ": \"" << placed.shown << "\" is drawn outside the safe screen";
        }
    }

    /// The glyphs of two labels in plain sight never overlap (a number running into its unit).
    void expectNoLabelsRunIntoEachOther(const std::string& name) {
        const auto& hits = app->uiView().hits();
        std::vector<const PlacedText*> shown;
        for (const PlacedText& placed : app->uiView().texts()) {
            if (placed.ink.width <= 0 || placed.text->color.a < 0.5f) continue;
            const bool covered = std::any_of(hits.begin() + static_cast<std::ptrdiff_t>(placed.hitsBefore), hits.end(),
                                             [&](const UiHit& hit) { return overlap(hit.rect, placed.rect); });
            if (!covered) shown.push_back(&placed);
        }
        constexpr float slack = 1;  // antialiased edges may touch
        for (std::size_t i = 0; i < shown.size(); ++i) {
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const CanvasRect a = shown[i]->ink, b = shown[j]->ink;
                const CanvasRect inner{b.x + slack, b.y + slack, b.width - 2 * slack, b.height - 2 * slack};
                EXPECT_FALSE(overlap(a, inner)) << name << ": \"" << shown[i]->text->text << "\" runs into \""
                                                << shown[j]->text->text << "\"";
            }
        }
    }

    int windowWidth = 1280, windowHeight = 720;
    int safeLeft = 0, safeRight = 0;  // the window's safe insets, as a phone's notch
    bool launchLevel = true;
    std::optional<FontChoice> font;
    std::optional<engine::TemporaryFolder> folder;
    std::unique_ptr<engine::Engine> engine;
    AudioDevice audio;
    std::optional<DesktopApp> app;
};

/// A walk checks what the player's input does, not how the screens look: in a quarter of the pixels
/// the software renderer draws its hundreds of frames several times faster.
class AppWalk : public AppScreens {
protected:
    AppWalk() {
        windowWidth = 640;
        windowHeight = 360;
    }
};

// How a match is made to end at once, with no level launched: no kills asked for wins it, a clock of
// two seconds loses it.
struct MatchEnd {
    const char* name;
    const char* screen;
    int killTarget;
    float timeLimit;
};
inline constexpr MatchEnd won{"Won", "GameplayHandler/GameWinScreen", 0, 200};
inline constexpr MatchEnd lost{"Lost", "GameplayHandler/GameOverScreen", 8, 2};

// Readable test names in ctest's list.
inline void PrintTo(const MatchEnd& end, std::ostream* out) { *out << end.name; }

inline void endTheMatchAtOnce(const MatchEnd& end) {
    game::signals::scoreManager::totalEnemyKillto_win = end.killTarget;
    game::signals::coinSystem::TotalTime = end.timeLimit;
}
