#include "engine/AssetFiles.hpp"

#include <system_error>

#include "engine/ZipArchive.hpp"

namespace engine {

AssetFiles::AssetFiles(std::vector<std::filesystem::path> places) {
    for (std::filesystem::path& path : places) {
        Place place{std::move(path), nullptr, {}};
        std::error_code error;
        // A folder, or anything not there yet, is read as a folder; a file is an archive.
        if (std::filesystem::is_regular_file(place.path, error)) place.archive = ZipArchive::open(place.path, place.unusable);
        places_.push_back(std::move(place));
    }
}

AssetFiles::~AssetFiles() = default;

std::optional<ReadProblem> AssetFiles::read(const Place& place, std::string_view name, std::size_t maxBytes,
                                            std::string& contents) {
    if (!place.unusable.empty()) return ReadProblem{false, place.path.string() + " is " + place.unusable};
    if (place.archive) return place.archive->read(name, maxBytes, contents);
    return readRegularFile(place.path / name, maxBytes, contents);
}

std::optional<ReadProblem> AssetFiles::read(std::string_view name, std::size_t maxBytes, std::string& contents) const {
    std::optional<ReadProblem> firstProblem;
    for (const Place& place : places_) {
        auto problem = read(place, name, maxBytes, contents);
        if (!problem || !problem->missing) return problem;
        if (!firstProblem) firstProblem = std::move(problem);
    }
    contents.clear();
    return firstProblem ? firstProblem : ReadProblem{true, "no asset folder to read from"};
}

const AssetFiles::Place* AssetFiles::placeOf(std::string_view name) const {
    for (const Place& place : places_) {
        if (!place.unusable.empty()) continue;
        std::error_code error;
        if (place.archive ? place.archive->has(name) : std::filesystem::exists(place.path / name, error)) return &place;
    }
    return nullptr;
}

bool AssetFiles::exists(std::string_view name) const { return placeOf(name) != nullptr; }

std::string AssetFiles::describe(std::string_view name) const {
    const Place* place = placeOf(name);
    if (!place && places_.empty()) return std::string(name);
    return ((place ? *place : places_.front()).path / name).string();
}

}  // namespace engine
