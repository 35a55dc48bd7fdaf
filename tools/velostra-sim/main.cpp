/*
 * Parses the options, opens the script and runs it through an Interpreter on a fresh Simulation.
 * The exit status comes from the interpreter, unless parsing, opening or an exception ends the run
 * first, or a caught signal ends the process instead.
 */
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>

#include "engine/Engine.hpp"
#include "engine/OptionChecks.hpp"
#include "game/GameSetup.hpp"
#include "tools/velostra-sim/Interpreter.hpp"
#include "tools/velostra-sim/Simulation.hpp"
#include "tools/velostra-sim/StopSignals.hpp"

int main(int argc, char** argv) {
    CLI::App app("Runs a Velostra scenario script headless: commands from SCRIPT or standard input.",
                 "velostra-sim");
    std::string preferencesFile;
    std::uint64_t seed = 1;
    std::string scriptFile;
    app.add_option("--prefs", preferencesFile, "preferences file (default: a fresh temporary file)")
        ->check(engine::preferencesFileProblem);
    app.add_option("--seed", seed, "seed of the game's random source")->check(engine::seedProblem);
    app.add_option("SCRIPT", scriptFile, "script to run (default: standard input)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Asking for help arrives as an exception too; exit prints the text and gives status 0,
        // unlike the real parse errors below.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "velostra-sim: " << e.what() << " (see --help)\n";
        return sim::Interpreter::exitError;
    }

    std::ifstream scriptStream;
    if (!scriptFile.empty()) {
        scriptStream.open(scriptFile);
        if (!scriptStream) {
            std::cerr << "velostra-sim: cannot open the script " << scriptFile << "\n";
            return sim::Interpreter::exitError;
        }
    }
    // Caught before the temporary folder is made, so that it goes whenever the runner is stopped.
    sim::StopSignals::install();
    // Stays the error status if anything below throws before runScript returns.
    int status = sim::Interpreter::exitError;
    try {
        sim::SimSettings settings;
        engine::EngineSettings assets;
        // A scratch settings object is used for the search; only its two asset roots are carried
        // over.
        assets.findAssets(VELOSTRA_ASSET_ROOT, VELOSTRA_BUILT_ASSETS);
        settings.assetRoot = assets.assetRoot;
        settings.moreAssetRoots = assets.moreAssetRoots;
        // Counting the option tells a given path from the empty default; left unset, it makes
        // Simulation create a temporary folder.
        if (app.count("--prefs")) settings.preferencesFile = preferencesFile;
        settings.seed = seed;
        sim::Simulation simulation(settings, game::setUpGame, std::cout);
        sim::Interpreter interpreter(simulation);
        interpreter.stopWhen(sim::StopSignals::requested);
        status = interpreter.runScript(scriptFile.empty() ? std::cin : scriptStream);
    } catch (const std::exception& e) {
        std::cerr << "velostra-sim: " << e.what() << "\n";
    }
    // Must follow the try block: dieOfIt never returns and unwinds nothing, so the simulation has
    // to be destroyed by then.
    if (sim::StopSignals::requested()) sim::StopSignals::dieOfIt();
    return status;
}
