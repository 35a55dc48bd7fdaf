#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// The game's log: debug and error lines, routed to one sink (stderr unless a driver or test captures them).
class Log {
public:
    enum class Level { Debug, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    Log();
    /// Starts with `sink`; an empty one means stderr.
    explicit Log(Sink sink);

    void debug(std::string_view text) const { write(Level::Debug, text); }
    void error(std::string_view text) const { write(Level::Error, text); }
    void write(Level level, std::string_view text) const;

    /// Replaces the sink; an empty sink restores stderr.
    void setSink(Sink sink);

private:
    Sink sink_;
};

}  // namespace engine
