/*
 * Plays match after match in one engine and judges from memory samples whether the process keeps
 * growing. Each turn plays a match, reseeds, returns to the menu, counts the outcome, samples
 * memory and prints a line, in that order. Growth is measured from the last warm-up match to the
 * last match, for the heap and, where it means something, for resident memory. A match's level,
 * car and seed follow from its index alone, so a single one can be repeated.
 */
#include "autopilot/Soak.hpp"

#include <algorithm>
#include <chrono>

#include "autopilot/HeadlessMatch.hpp"
#include "autopilot/ProcessMemory.hpp"
#include "engine/Engine.hpp"

namespace autopilot {

namespace {

constexpr int levels = 10, cars = 4;

// A stream writes a bool as 1 or 0 by default, while JSON wants the words.
const char* yesNo(bool value) { return value ? "true" : "false"; }

void printMatch(int index, const Assignment& assignment, std::uint64_t seed, const MatchResult& result,
                const SoakReport& report, std::ostream& out) {
    out << "{\"match\": " << index + 1 << ", \"level\": " << assignment.level << ", \"car\": " << assignment.car
        << ", \"seed\": " << seed << ", \"won\": " << yesNo(result.won) << ", \"lost\": " << yesNo(result.lost)
        << ", \"kills\": " << result.kills << ", \"target\": " << result.target << ", \"time_left\": " << result.timeLeft
        << ", \"health\": " << result.health << ", \"frames\": " << result.frames
        << ", \"rss_mib\": " << report.resident.last << ", \"heap_mib\": " << report.heap.last << "}\n";
}

// Starts with a comma, so it must follow a field of an object that is already open.
void printTrack(const char* name, const MemoryTrack& track, std::ostream& out) {
    out << ", \"" << name << "_first_mib\": " << track.first << ", \"" << name << "_warm_mib\": " << track.warm << ", \""
        << name << "_last_mib\": " << track.last << ", \"" << name << "_peak_mib\": " << track.peak << ", \"" << name
        << "_growth_mib\": " << track.growth();
}

}  // namespace

// Matches count from 1 here. In a run of one match the first, warm and last values are the same
// sample, so growth is 0.
void MemoryTrack::sample(double value, int match, int warmMatch) {
    if (match == 1) first = value;
    if (match == warmMatch) warm = value;
    last = value;
    peak = std::max(peak, value);
}

// With 1000 matches, 100 of them warm-up, a growth of 1.8 MiB gives 1.8 * 100 / 900 = 0.2. With
// nothing played after the warm-up it is 0, which also avoids dividing by zero.
double SoakReport::residentGrowthPer100() const {
    const int after = matches - warmMatch;
    return after > 0 ? resident.growth() * 100.0 / after : 0.0;
}

// Growth equal to the limit still passes, and so does memory that shrank, as its growth is
// negative.
bool SoakReport::flat(const SoakSettings& settings) const {
    const bool residentFlat = !residentJudged || resident.growth() <= settings.growthLimitMiB;
    return residentFlat && heap.growth() <= settings.growthLimitMiB;
}

// Index 0 is level 1 with car 0, index 9 level 10 with car 0, index 10 level 1 with car 1. After
// 40 matches every pair has been played and index 40 starts over.
Assignment Soak::assignment(int index) {
    return Assignment{1 + index % levels, (index / levels) % cars, false};
}

SoakReport Soak::run(engine::Engine& engine, const SoakSettings& settings, std::ostream& eachMatch) {
    const auto started = std::chrono::steady_clock::now();
    SoakReport report;
    // A tenth of the run: 1000 matches warm up for 100. A run of 5 would give 0, which no match
    // number equals, so it is raised to 1.
    report.warmMatch = std::max(1, settings.matches / 10);
    report.residentJudged = !ProcessMemory::residentHoldsFreedBlocks;
    // Only the first match is seeded here; each later one gets its seed at the end of the turn
    // before.
    engine.random().seed(seed(settings, 0));
    for (int index = 0; index < settings.matches; ++index) {
        const Assignment match = assignment(index);
        const MatchResult result = HeadlessMatch::play(engine, match);
        // Seeded before the way back, so that the next match's menu starts from its seed as a match
        // played on its own does.
        engine.random().seed(seed(settings, index + 1));
        // A failed return does not stop the run: the next play loads the menu itself when another
        // scene is up.
        const bool left = HeadlessMatch::leave(engine);
        ++report.matches;
        report.wins += result.won;
        report.losses += result.lost && !result.won;
        // Overlaps with the two counts above: a match won but not left to the menu is both a win
        // and unfinished.
        report.unfinished += !result.ended || !left;
        // Taken after the way back and after the count went up, so the first sample is match 1.
        report.resident.sample(ProcessMemory::residentMiB(), report.matches, report.warmMatch);
        report.heap.sample(ProcessMemory::heapInUseMiB(), report.matches, report.warmMatch);
        // Must come after the samples, as it prints the last value of each track.
        printMatch(index, match, seed(settings, index), result, report, eachMatch);
    }
    // The system's own mark may lag behind the samples.
    report.resident.peak = std::max(report.resident.peak, ProcessMemory::peakResidentMiB());
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report;
}

// The crash count is a fixed 0, as a crash would end the process before this line is written.
void Soak::print(const SoakReport& r, const SoakSettings& settings, std::ostream& out) {
    out << "{\"soak\": true, \"matches\": " << r.matches << ", \"wins\": " << r.wins << ", \"losses\": " << r.losses
        << ", \"unfinished\": " << r.unfinished << ", \"crashes\": 0, \"first_seed\": " << settings.firstSeed
        << ", \"warm_match\": " << r.warmMatch;
    printTrack("rss", r.resident, out);
    out << ", \"rss_growth_per_100_mib\": " << r.residentGrowthPer100();
    printTrack("heap", r.heap, out);
    out << ", \"growth_limit_mib\": " << settings.growthLimitMiB << ", \"rss_judged\": " << yesNo(r.residentJudged)
        << ", \"flat\": " << yesNo(r.flat(settings)) << ", \"wall_seconds\": " << r.wallSeconds << "}\n";
}

}  // namespace autopilot
