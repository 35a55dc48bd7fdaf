// A gameplay scene as a level launch leaves it, played past the countdown and the briefing, with the
// gas held as the player car's combat state holds it: what the match benchmarks measure.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/HostBridge.hpp"
#include "engine/TemporaryFolder.hpp"
#include "engine/ui/Button.hpp"
#include "game/GameSetup.hpp"
#include "game/player/carConfigs.hpp"
#include "game/signals/CoreSignals.hpp"
#include "game/signals/FrontendSignals.hpp"
#include "game/traffic/KZ_TrafficCar.hpp"
#include "vehicle/GasPedal.hpp"
#include "vehicle/VehicleController.hpp"

namespace bench {

constexpr float frameTime = 1.0f / 60.0f;

inline std::filesystem::path gameAssets() { return VELOSTRA_ASSET_ROOT; }

/// A host application that takes every report and does nothing with it.
class SilentHost : public engine::HostBridge {
public:
    std::unique_ptr<engine::HostObject> createObject(std::string_view) override { return std::make_unique<Object>(); }

private:
    struct Object : engine::HostObject {
        void call(std::string_view, std::string_view) override {}
    };
};

/// The game set up in an engine of its own (with the game's own physics), on throwaway
/// preferences, reporting to a host that listens to nothing; counts the error lines it logs.
class BenchGame {
public:
    explicit BenchGame(std::uint64_t seed = 1)
        : engine_({gameAssets(), scratch_.path() / "preferences.json", seed, [this](engine::Log::Level level, std::string_view) {
              if (level == engine::Log::Level::Error) ++errors_;
          }, {}}) {
        engine_.setHostBridge(&host_);
        game::setUpGame(engine_);
        engine_.preferences().setInt("musickey", 1);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    engine::Engine& engine() { return engine_; }
    const engine::Engine& engine() const { return engine_; }
    int errors() const { return errors_; }

private:
    engine::TemporaryFolder scratch_{"velostra-bench"};
    SilentHost host_;
    int errors_ = 0;
    engine::Engine engine_;
};

/// The warm-up of the match benchmarks: plays `frame` until every car of the traffic pool has been
/// on the road once (its body is first built then; giving up after `mostFrames`), then
/// `settleFrames` more. After it a frame allocates nothing.
template <class Frame>
void warmUp(engine::Engine& engine, int settleFrames, Frame&& frame) {
    constexpr int mostFrames = 30000;  // ten minutes of play at the physics step
    std::vector<game::KZ_TrafficCar*> pool;
    engine.findComponents(pool, true);
    std::vector<bool> seen(pool.size(), false);
    for (int i = 0; i < mostFrames; ++i) {
        frame();
        bool all = true;
        for (std::size_t car = 0; car < pool.size(); ++car) {
            seen[car] = seen[car] || pool[car]->object().activeInHierarchy();
            all = all && seen[car];
        }
        if (all) break;
    }
    for (int i = 0; i < settleFrames; ++i) frame();
}

class RunningMatch {
public:
    /// Gameplay scene 1 as a launch of `level` leaves it, played `seconds` past the briefing's start.
    explicit RunningMatch(int level = 1, float seconds = 4.0f, float stepTime = frameTime) : frameTime_(stepTime) {
        // A match that neither ends nor runs out of time however long the benchmark plays it.
        game::signals::KZ_MainMenuHandler::levelNO = level;
        game::signals::coinSystem::TotalTime = 1.0e9f;
        game::signals::scoreManager::totalEnemyKillto_win = 1000000;
        if (!engine_.loadSceneNow(1)) throw std::runtime_error("gameplay scene 1 cannot be loaded");
        holdGas();
        play(6.0f);
        // Health to spare: the car runs into traffic now and then, and a match lost stands still.
        if (auto* combat = engine_.findComponent<game::carConfigs>()) combat->xScale = 1.0e9f;
        if (auto* start = engine_.findPath("LevelBriefing/panel/start button")) {
            if (auto* button = start->getComponent<engine::Button>()) button->click();
        }
        play(seconds);
    }

    void frame() { engine_.frame(frameTime_); }
    void play(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / frameTime_); ++i) frame();
    }
    /// Plays on until every car of the traffic pool has been on the road once (bench::warmUp).
    void warmUpTraffic() {
        bench::warmUp(engine_, 0, [this] { frame(); });
    }
    engine::Engine& engine() { return engine_; }
    int errors() const { return game_.errors(); }
    /// Shows the car was driving, not standing.
    float carSpeed() const {
        const auto* car = game_.engine().findComponent<vehicle::VehicleController>();
        return car ? car->speedKmh() : 0.0f;
    }

private:
    void holdGas() {
        if (auto* gas = engine_.findComponent<vehicle::GasPedal>(true)) gas->press();
    }

    float frameTime_;
    BenchGame game_;
    engine::Engine& engine_ = game_.engine();
};

}  // namespace bench
