#pragma once

#include <cstdint>
#include <ostream>

#include "autopilot/Autopilot.hpp"

namespace engine {
class Engine;
}

namespace autopilot {

struct SoakSettings {
    int matches = 1000;
    std::uint64_t firstSeed = 1;
    /// How much the resident memory and the heap in use may each grow from the end of the warm-up
    /// to the last match.
    double growthLimitMiB = 2;
};

/// One measure of memory (MiB) after the first match, the warm-up's last and the last.
struct MemoryTrack {
    double first = 0, warm = 0, last = 0, peak = 0;

    void sample(double value, int match, int warmMatch);
    double growth() const { return last - warm; }
};

/// How a soak went, memory sampled after each match.
struct SoakReport {
    /// Unfinished: did not end in a win or a loss, or its end screen did not lead back to the menu.
    int matches = 0, wins = 0, losses = 0, unfinished = 0;
    /// Memory first settles (scene files, caches, the allocator's pools); growth counts from the
    /// end of this match on.
    int warmMatch = 0;
    MemoryTrack resident, heap;
    /// False where the resident memory holds freed blocks too (the AddressSanitizer build): there
    /// only the heap is judged.
    bool residentJudged = true;
    double wallSeconds = 0;

    /// Resident growth per 100 matches after the warm-up.
    double residentGrowthPer100() const;
    bool flat(const SoakSettings& settings) const;
    /// Every match ended in a win or a loss and was left to the menu, and memory stayed flat.
    bool passed(const SoakSettings& settings) const { return unfinished == 0 && flat(settings); }
};

/// Many headless autopilot matches one after another in one game, every level with every car in
/// turn, each from the main menu and left by its end screen as a player's long session goes,
/// watching the memory.
class Soak {
public:
    /// Match `index` (from 0) plays level 1 to 10 in turn, switching car every ten matches.
    static Assignment assignment(int index);
    static std::uint64_t seed(const SoakSettings& settings, int index) { return settings.firstSeed + index; }

    /// `engine` has the game set up and no scene loaded yet. Writes a line of JSON per match.
    static SoakReport run(engine::Engine& engine, const SoakSettings& settings, std::ostream& eachMatch);
    /// The closing line of JSON.
    static void print(const SoakReport& report, const SoakSettings& settings, std::ostream& out);
};

}  // namespace autopilot
