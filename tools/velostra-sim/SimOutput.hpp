#pragma once

#include <ostream>
#include <string_view>

#include "engine/Log.hpp"

namespace sim {

/// The runner's output: one line per event, in the order things happen. Texts are escaped so that
/// every event stays on one line.
class SimOutput {
public:
    explicit SimOutput(std::ostream& out) : out_(out) {}

    void report(std::string_view text);
    void log(engine::Log::Level level, std::string_view text);
    void loaded(int buildIndex, std::string_view name);
    void value(std::string_view query, std::string_view value);
    /// A UI element `offscreen` found partly outside the safe screen.
    void offscreen(std::string_view path);
    void expectFailed(int line, std::string_view query, std::string_view actual, std::string_view expected);
    void error(int line, std::string_view why);

private:
    void write(std::string_view head, std::string_view text);

    std::ostream& out_;
};

}  // namespace sim
