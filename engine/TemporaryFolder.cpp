#include "engine/TemporaryFolder.hpp"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace engine {

TemporaryFolder::TemporaryFolder(std::string_view prefix)
    : TemporaryFolder(prefix, std::filesystem::temp_directory_path()) {}

TemporaryFolder::TemporaryFolder(std::string_view prefix, const std::filesystem::path& parent) {
    const std::string pattern = (parent / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp fills in the name even when it fails; the message names the pattern it was given.
    std::string name = pattern;
    if (!::mkdtemp(name.data()))
        throw std::runtime_error("cannot make a temporary folder from " + pattern + ": " + std::strerror(errno));
    path_ = name;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace engine
