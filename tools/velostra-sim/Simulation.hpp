#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/TemporaryFolder.hpp"
#include "host/SimHostBridge.hpp"
#include "tools/velostra-sim/SimOutput.hpp"

namespace sim {

/// Teaches a fresh engine the game's classes; the runner works without one (engine classes only).
using GameSetup = std::function<void(engine::Engine&)>;

struct SimSettings {
    std::filesystem::path assetRoot;
    std::vector<std::filesystem::path> moreAssetRoots;
    std::optional<std::filesystem::path> preferencesFile;  // none: a fresh temporary file
    std::uint64_t seed = 1;
};

/// The engine as the runner drives it: no window, no sound, a host bridge that prints, and the
/// log, reports and scene loads written to one output.
class Simulation {
public:
    Simulation(const SimSettings& settings, const GameSetup& setUpGame, std::ostream& out);
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;
    ~Simulation();

    engine::Engine& engine() { return *engine_; }
    SimOutput& output() { return output_; }
    host::SimHostBridge& host() { return host_; }
    /// The last error the game logged, for explaining a failed load.
    const std::string& lastLoggedError() const { return lastLoggedError_; }

private:
    std::optional<engine::TemporaryFolder> preferencesFolder_;
    SimOutput output_;
    host::SimHostBridge host_;
    std::string lastLoggedError_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace sim
