// A level launched from the main menu and played by the autopilot, as in a headless match, but
// endless: the car kept in health, the clock and the kill target out of reach. With it on the road
// come the traffic, the level's enemies, the bullets of both sides and the pick-ups. What the
// level-10 benchmarks measure; the autopilot's own work (it is the player) is outside the frame.
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "autopilot/Autopilot.hpp"
#include "bench/RunningMatch.hpp"
#include "game/core/KZ_GamePlayHandler.hpp"
#include "game/core/coinSystem.hpp"
#include "game/player/carConfigs.hpp"
#include "game/signals/CoreSignals.hpp"
#include "game/signals/PickupSignals.hpp"
#include "game/traffic/KZ_TrafficPooling.hpp"

namespace bench {

struct MatchPlan {
    int level = 10;
    int car = 3;             // the fastest, the autopilot's best
    std::uint64_t seed = 1;  // picks the level's scene, among others
    int trafficCars = 0;     // the traffic pool's size; 0 keeps the scene's own
    // The ramp truck leaves the turbo ram armed until a nitrous pick-up runs out, and under it every
    // car is passable (its body a trigger). Off: the ram is disarmed before every frame, a road of solid cars.
    bool ramAllowed = true;
    float stepTime = engine::Engine::fixedStep;
};

class AutopilotMatch {
public:
    /// The match of `plan`, played until every traffic car has been on the road once and then
    /// `settleSeconds` more.
    explicit AutopilotMatch(const MatchPlan& plan, float settleSeconds = 20.0f)
        : stepTime_(plan.stepTime), ramAllowed_(plan.ramAllowed), game_(plan.seed), driver_({plan.level, plan.car, false}) {
        engine::Engine& engine = game_.engine();
        if (!engine.loadSceneNow(0)) throw std::runtime_error("the main menu cannot be loaded");
        // The autopilot browses the garage and presses the level's button; the scene loads meanwhile.
        playUntil([&] { return engine.activeSceneIndex() >= 1; }, 60.0f);
        if (engine.activeSceneIndex() < 1) throw std::runtime_error("the level did not load");
        game::signals::scoreManager::totalEnemyKillto_win = 1000000;
        if (plan.trafficCars > 0) resizeTraffic(plan.trafficCars);
        // The briefing's START, then the traffic and the enemies a second later.
        playUntil([&] { return trafficRunning(); }, 60.0f);
        if (!trafficRunning()) throw std::runtime_error("the traffic did not start");
        warmUp(engine, static_cast<int>(settleSeconds / stepTime_), [this] { step(); });
    }

    /// The player's part of a frame: the autopilot's steering and presses (and the endless match).
    void drive() {
        keepGoing();
        driver_.beforeFrame(game_.engine());
    }
    /// The game's part: one engine frame.
    void frame() { game_.engine().frame(stepTime_); }
    void step() {
        drive();
        frame();
    }
    void play(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / stepTime_); ++i) step();
    }
    engine::Engine& engine() { return game_.engine(); }
    int errors() const { return game_.errors(); }
    int scene() const { return game_.engine().activeSceneIndex(); }

private:
    template <class Done>
    void playUntil(Done&& done, float mostSeconds) {
        for (int i = 0; i < static_cast<int>(mostSeconds / stepTime_) && !done(); ++i) step();
    }
    bool trafficRunning() {
        const game::KZ_TrafficPooling* pool = game::KZ_TrafficPooling::Instance(game_.engine());
        return pool && pool->isActiveAndEnabled() && pool->animateNow();
    }
    /// Before the pool makes its cars: `cars` of them, shared out over its kinds in turn.
    void resizeTraffic(int cars) {
        game::KZ_TrafficPooling* pool = game::KZ_TrafficPooling::Instance(game_.engine());
        if (!pool || pool->trafficCars.empty()) throw std::runtime_error("the scene has no traffic pool");
        for (auto& kind : pool->trafficCars) kind.frequence = 0;
        for (int i = 0; i < cars; ++i) ++pool->trafficCars[static_cast<std::size_t>(i) % pool->trafficCars.size()].frequence;
    }
    void keepGoing() {
        engine::Engine& engine = game_.engine();
        if (auto* combat = engine.findComponent<game::carConfigs>()) combat->xScale = game::carConfigs::fullHealth;
        if (auto* clock = engine.findComponent<game::coinSystem>()) clock->time = std::max(clock->time, 60.0f);
        if (!ramAllowed_) game::signals::nitrousUpgrade_Script::nitrousHit = false;
    }

    float stepTime_;
    bool ramAllowed_;
    BenchGame game_;
    autopilot::Autopilot driver_;
};

}  // namespace bench
