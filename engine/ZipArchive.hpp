#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/DataFile.hpp"

struct zip;

namespace engine {

/// A zip archive opened for reading its entries whole, by libzip.
class ZipArchive {
public:
    /// Null, with `problem` saying why, when the file is no zip archive libzip can read.
    static std::unique_ptr<ZipArchive> open(const std::filesystem::path& file, std::string& problem);
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
    ~ZipArchive();

    /// Reads the whole of the entry `name` ("scenes/build.json") of at most `maxBytes`, as
    /// readRegularFile reads a file: never more than `maxBytes` + 1 bytes, whatever the entry claims.
    std::optional<ReadProblem> read(std::string_view name, std::size_t maxBytes, std::string& contents) const;
    bool has(std::string_view name) const;

private:
    explicit ZipArchive(zip* archive) : archive_(archive) {}

    zip* archive_;
};

}  // namespace engine
