#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

/// A fresh empty folder under the system's temporary folder (or `parent`), named after `prefix`
/// with a random ending, removed with everything in it.
class TemporaryFolder {
public:
    explicit TemporaryFolder(std::string_view prefix);
    TemporaryFolder(std::string_view prefix, const std::filesystem::path& parent);
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine
