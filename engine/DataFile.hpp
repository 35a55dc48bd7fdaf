#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// What kept a file from being read whole.
struct ReadProblem {
    bool missing = false;  // no such file, or no such folder on the way: a new start for some readers
    std::string what;
};

/// What a file larger than `maxBytes` is refused with.
ReadProblem tooLargeToRead(std::size_t maxBytes);

/// Reads the whole of a regular file of at most `maxBytes`. Never blocks and never reads more than
/// `maxBytes` + 1 bytes: a FIFO, a device or a folder is refused before anything is read from it.
std::optional<ReadProblem> readRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string& contents);

/// Byte offset of the first array or object that opens deeper than `maxDepth`, if any.
std::optional<std::size_t> nestingTooDeepAt(std::string_view text, int maxDepth);

/// Parses JSON nested at most `maxDepth` arrays and objects deep: copying or walking a document
/// recurses, so deeper text is refused before it is parsed. Throws std::runtime_error saying what
/// is wrong and where.
nlohmann::json parseJson(std::string_view text, int maxDepth);

/// "1.5 MiB", "300 bytes": a size as a player reads it.
std::string describeSize(std::size_t bytes);

}  // namespace engine
