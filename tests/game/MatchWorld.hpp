#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "tests/game/GameTestEngine.hpp"

namespace gametest {

/// The game's own assets folder in the source tree (by the build, as `__FILE__` may be relative).
inline std::filesystem::path gameAssets() { return VELOSTRA_ASSET_ROOT; }

/// An engine on the game's real assets (or a fixture folder) with a recording host.
class MatchWorld {
public:
    /// An empty `assetRoot` gives a fresh fixture folder, filled with world().writeAsset before the
    /// first use of engine(); on any other the engine is made at once.
    explicit MatchWorld(std::filesystem::path assetRoot = gameAssets()) : world_(assetRoot) {
        // Made at once on finished assets: making it resets the class-level fields a test sets next.
        if (!assetRoot.empty()) engine();
    }

    engine::Engine& engine() {
        engine::Engine& made = world_.engine();
        if (!made.hostBridge()) made.setHostBridge(&host);
        return made;
    }
    GameTestEngine& world() { return world_; }

    /// Loads a build index at once; fails the test when the scene is refused.
    void load(int buildIndex) {
        ASSERT_TRUE(engine().loadSceneNow(buildIndex)) << lastError();
    }
    void frames(int count, float seconds = 1.0f / 60.0f) { world_.frames(count, seconds); }
    /// Runs frames of `seconds` until `total` seconds of frame time have passed.
    void run(float total, float seconds = 1.0f / 60.0f) { frames(static_cast<int>(total / seconds + 0.5f), seconds); }

    engine::Object& object(const std::string& path) { return gametest::objectAt(engine(), path); }
    template <class T>
    T& component() {
        T* found = engine().findComponent<T>(true);
        if (!found) throw std::runtime_error("no component of the asked class");
        return *found;
    }

    int reportCount(const std::string& text) const {
        return static_cast<int>(std::count(host.reports.begin(), host.reports.end(), text));
    }
    std::string lastError() const { return world_.errors.empty() ? std::string() : world_.errors.back(); }
    const std::vector<std::string>& errors() const { return world_.errors; }
    const std::vector<std::string>& debugs() const { return world_.debugs; }

    RecordingHost host;

private:
    GameTestEngine world_;
};

}  // namespace gametest
