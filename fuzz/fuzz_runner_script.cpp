// Scripts for the scenario runner: any bytes, run by a fresh runner on the game's own scenes.
// Long runs are legal and merely slow, so inputs asking for many frames are skipped.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "game/GameSetup.hpp"
#include "fuzz/FuzzSupport.hpp"
#include "tools/velostra-sim/Interpreter.hpp"
#include "tools/velostra-sim/Simulation.hpp"

namespace {

/// False for a script that would run more than a few hundred frames: "frame N" over 200, "run S"
/// over 3 s, or a "dt" to make frames shorter.
bool quickEnough(std::string_view script) {
    std::istringstream lines{std::string(script)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string command;
        double count = 0;
        words >> command;
        if (command == "dt") return false;
        if ((command == "frame" || command == "run") && words >> count && !(count <= (command == "frame" ? 200 : 3)))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script = fuzz::textOf(data, size);
    if (!quickEnough(script)) return 0;
    std::ostringstream printed;
    sim::SimSettings settings;
    settings.assetRoot = VELOSTRA_ASSET_ROOT;
    sim::Simulation simulation(settings, game::setUpGame, printed);
    sim::Interpreter interpreter(simulation);
    std::istringstream input{std::string(script)};
    interpreter.runScript(input);
    return 0;
}
