/*
 * Each event method builds a head and a text and hands both to write, which alone touches the
 * stream. Reports, log texts and offscreen paths are escaped here; values, expectations and error
 * reasons go out as given, so a line break in one would split its line.
 */
#include "tools/velostra-sim/SimOutput.hpp"

#include <string>

#include "engine/FieldText.hpp"

namespace sim {

void SimOutput::write(std::string_view head, std::string_view text) {
    out_ << head << text << std::endl;  // flushed, so a driving process sees each line at once
}

void SimOutput::report(std::string_view text) { write("report ", engine::escapeText(text)); }

void SimOutput::log(engine::Log::Level level, std::string_view text) {
    // Any level other than Debug prints as an error line.
    write(level == engine::Log::Level::Debug ? "log debug " : "log error ", engine::escapeText(text));
}

void SimOutput::loaded(int buildIndex, std::string_view name) {
    write("loaded ", std::to_string(buildIndex) + " " + std::string(name));
}

void SimOutput::value(std::string_view query, std::string_view value) {
    write(query, " = " + std::string(value));
}

void SimOutput::offscreen(std::string_view path) { write("offscreen ", engine::escapeText(path)); }

void SimOutput::expectFailed(int line, std::string_view query, std::string_view actual, std::string_view expected) {
    write("expect failed: ", std::to_string(line) + ": " + std::string(query) + " = " + std::string(actual) +
                                 ", expected " + std::string(expected));
}

void SimOutput::error(int line, std::string_view why) { write("error ", std::to_string(line) + ": " + std::string(why)); }

}  // namespace sim
