#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// A data file that cannot be used: says which file, where in it (a JSON pointer) and what is wrong.
class LoadError : public std::runtime_error {
public:
    LoadError(const std::string& file, const std::string& where, const std::string& what)
        : std::runtime_error(file + ": " + (where.empty() ? "/" : where) + ": " + what) {}
};

}  // namespace engine
