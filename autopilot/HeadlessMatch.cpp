#include "autopilot/HeadlessMatch.hpp"

#include <algorithm>
#include <chrono>

#include "engine/Engine.hpp"
#include "engine/replay/FrameTap.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/coinSystem.hpp"
#include "game/core/scoreManager.hpp"
#include "game/player/carConfigs.hpp"

namespace autopilot {

namespace {

// A match ends within its time limit and the second the end takes; this bounds a stuck one.
constexpr double spareSeconds = 120;
// Leaving loads the menu at the end of the frame; its loading screens may take a few more.
constexpr int leavingFrames = 600;
constexpr int mainMenuScene = 0;

// The win and loss flags are statics, not tied to a scene, so the scene index keeps the menu from
// passing for a finished match. Time must also stand still: a flag alone does not end the loop.
bool matchOver(const engine::Engine& engine) {
    return engine.activeSceneIndex() >= 1 && (game::scoreManager::isGamewin || game::scoreManager::isgameover) &&
           engine.timeScale() == 0;
}

const char* endName(game::MatchEnding ending) {
    switch (ending) {
        case game::MatchEnding::Win: return "win";
        case game::MatchEnding::Time: return "time";
        case game::MatchEnding::Wreck: return "wreck";
        case game::MatchEnding::None: break;
    }
    return "none";
}

}  // namespace

MatchResult HeadlessMatch::play(engine::Engine& engine, const Assignment& assignment, engine::FrameTap* tap) {
    const auto started = std::chrono::steady_clock::now();
    MatchResult result;
    result.level = assignment.level;
    result.car = assignment.car;
    Autopilot driver(assignment);
    if (engine.activeSceneIndex() != mainMenuScene && !engine.loadSceneNow(mainMenuScene)) return result;
    std::uint64_t frameLimit = static_cast<std::uint64_t>(spareSeconds / frameTime);
    int killsShown = 0;
    while (!matchOver(engine) && result.frames < frameLimit && !engine.quitRequested()) {
        driver.beforeFrame(engine);
        float seconds = frameTime;
        if (tap) tap->beforeFrame(engine, seconds);
        engine.frame(seconds);
        ++result.frames;
        // A recording that cannot be written stops the match: its caller says why.
        if (tap && !tap->afterFrame(engine)) break;
        // The referee zeroes its count in the frame that reaches the target; kills after that count on from 0.
        const int shown = game::scoreManager::enemyKilled_value;
        if (shown > killsShown) result.kills += shown - killsShown;
        killsShown = shown;
        if (result.frames == 1000) frameLimit += static_cast<std::uint64_t>(game::coinSystem::TotalTime / frameTime);
    }
    result.ended = matchOver(engine);
    result.scene = engine.activeSceneIndex();
    result.won = game::scoreManager::isGamewin;
    if (result.won) result.kills = std::max(result.kills, game::scoreManager::totalEnemyKillto_win);
    result.lost = game::scoreManager::isgameover;
    if (const auto* referee = engine.findComponent<game::scoreManager>(true)) result.end = endName(referee->ending);
    result.target = game::scoreManager::totalEnemyKillto_win;
    result.coins = game::coinSystem::currentNo_ofCoins;
    if (const auto* clock = engine.findComponent<game::coinSystem>()) result.timeLeft = clock->time;
    if (const auto* car = engine.findComponent<game::carConfigs>(true)) result.health = car->xScale;
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

bool HeadlessMatch::leave(engine::Engine& engine) {
    if (!matchOver(engine)) return false;
    // Only the end screen that is up has its button active.
    engine::Object* holder = engine.findByName("main menu button");
    auto* button = holder ? holder->getComponent<engine::Button>() : nullptr;
    if (!button) return false;
    button->click();
    // At most 10 s of game time, with no autopilot at the controls.
    for (int frame = 0; frame < leavingFrames && engine.activeSceneIndex() != mainMenuScene; ++frame)
        engine.frame(frameTime);
    return engine.activeSceneIndex() == mainMenuScene;
}

void HeadlessMatch::print(const MatchResult& r, std::uint64_t seed, std::ostream& out) {
    out << "{\"level\": " << r.level << ", \"car\": " << r.car << ", \"seed\": " << seed << ", \"scene\": " << r.scene
        << ", \"won\": " << (r.won ? "true" : "false") << ", \"end\": \"" << r.end << "\", \"kills\": " << r.kills << ", \"target\": " << r.target
        << ", \"time_left\": " << r.timeLeft << ", \"coins\": " << r.coins << ", \"health\": " << r.health
        << ", \"frames\": " << r.frames << ", \"wall_seconds\": " << r.wallSeconds << "}\n";
}

}  // namespace autopilot
