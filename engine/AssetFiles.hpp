#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DataFile.hpp"

namespace engine {

class ZipArchive;

/// Where the game's assets are read from; every asset read goes through here. Each place is a folder,
/// a zip archive whose root holds what such a folder holds, or a folder inside a zip archive, named as
/// if the archive were a folder: an Android package holds them in "base.apk/assets". An asset is read
/// from the first place that has it. Assets are named by their path inside a place, folders parted by
/// '/': "scenes/build.json".
class AssetFiles {
public:
    explicit AssetFiles(std::vector<std::filesystem::path> places);
    AssetFiles(const AssetFiles&) = delete;
    AssetFiles& operator=(const AssetFiles&) = delete;
    ~AssetFiles();

    /// Reads the whole of an asset of at most `maxBytes`, as readRegularFile reads a file. Missing
    /// when no place has it.
    std::optional<ReadProblem> read(std::string_view name, std::size_t maxBytes, std::string& contents) const;
    bool exists(std::string_view name) const;
    /// The asset as errors name it, in the place that has it (else the first): its file, or the
    /// archive's path with the name inside it after a slash ("/opt/velostra/assets.zip/scenes/build.json").
    std::string describe(std::string_view name) const;

private:
    struct Place {
        std::filesystem::path path;
        std::unique_ptr<ZipArchive> archive;
        std::string inArchive;  // the folder inside the archive, with a slash after it, or empty
        std::string unusable;  // why a file taken for an archive cannot be read as one
    };
    static Place open(std::filesystem::path path);
    static void openArchive(Place& place, const std::filesystem::path& file);
    const Place* placeOf(std::string_view name) const;
    static std::optional<ReadProblem> read(const Place& place, std::string_view name, std::size_t maxBytes,
                                           std::string& contents);

    std::vector<Place> places_;
};

}  // namespace engine
