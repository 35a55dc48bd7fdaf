/*
 * Builds an engine whose log, host reports and scene loads all end up in one SimOutput. The
 * callbacks capture this, so the object must stay where it is and outlive its engine.
 */
#include "tools/velostra-sim/Simulation.hpp"

namespace sim {

namespace {

std::filesystem::path preferencesFile(const SimSettings& settings, std::optional<engine::TemporaryFolder>& folder) {
    // A given path leaves the folder unset; otherwise the caller's optional owns the new folder,
    // so the file's place lasts as long as the simulation.
    if (settings.preferencesFile) return *settings.preferencesFile;
    folder.emplace("velostra-sim");
    return folder->path() / "preferences.json";
}

}  // namespace

Simulation::Simulation(const SimSettings& settings, const GameSetup& setUpGame, std::ostream& out)
    : output_(out),
      host_([this](std::string_view text) { output_.report(text); },
            [this](std::string_view problem) { output_.log(engine::Log::Level::Error, problem); }) {
    engine::EngineSettings engineSettings;
    engineSettings.assetRoot = settings.assetRoot;
    engineSettings.moreAssetRoots = settings.moreAssetRoots;
    engineSettings.preferencesFile = preferencesFile(settings, preferencesFolder_);
    engineSettings.seed = settings.seed;
    engineSettings.logSink = [this](engine::Log::Level level, std::string_view text) {
        // Bridge problems are printed as errors too, but bypass this sink and so leave the last
        // logged error alone.
        if (level == engine::Log::Level::Error) lastLoggedError_ = text;
        output_.log(level, text);
    };
    engine_ = std::make_unique<engine::Engine>(std::move(engineSettings));
    engine_->setHostBridge(&host_);
    engine_->addSceneLoadedListener(
        [this](int buildIndex, const std::string& name) { output_.loaded(buildIndex, name); });
    // Runs last, so scenes loaded during setup are already announced.
    if (setUpGame) setUpGame(*engine_);
}

Simulation::~Simulation() {
    // Destroyed hooks still run while the engine goes; their lines still reach the output.
    engine_.reset();
}

}  // namespace sim
