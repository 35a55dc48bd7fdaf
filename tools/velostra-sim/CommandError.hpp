#pragma once

#include <stdexcept>
#include <string>

namespace sim {

/// A script command that cannot run; the runner prints "error LINE: WHY" and stops.
class CommandError : public std::runtime_error {
public:
    explicit CommandError(const std::string& why) : std::runtime_error(why) {}
};

}  // namespace sim
