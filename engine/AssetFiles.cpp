/*
 * Sorts each configured path into a folder or an archive once, at construction, then answers
 * requests by walking the places in order. Reading moves on to the next place only when one
 * reports the asset missing, so any other problem ends the search. The existence check and the
 * naming of an asset share placeOf, which passes over places marked unusable.
 */
#include "engine/AssetFiles.hpp"

#include <system_error>

#include "engine/ZipArchive.hpp"

namespace engine {

void AssetFiles::openArchive(Place& place, const std::filesystem::path& file) {
    std::string problem;
    place.archive = ZipArchive::open(file, problem);
    if (!place.archive) place.unusable = file.string() + " is " + problem;
}

AssetFiles::AssetFiles(std::vector<std::filesystem::path> places) {
    for (std::filesystem::path& path : places) places_.push_back(open(std::move(path)));
}

// A folder, or anything not there, is read as a folder; a file is an archive, and a path that goes on
// past a file names a folder inside that archive.
AssetFiles::Place AssetFiles::open(std::filesystem::path path) {
    Place place{std::move(path), nullptr, {}, {}};
    std::error_code error;
    if (std::filesystem::exists(place.path, error)) {
        if (std::filesystem::is_regular_file(place.path, error)) openArchive(place, place.path);
        return place;
    }
    // Climbs to the nearest ancestor that exists. For "/data/base.apk/assets" that is the file
    // "/data/base.apk", so inArchive becomes "assets/". If the ancestor is a folder, the path is
    // simply absent and stays a folder place.
    for (std::filesystem::path file = place.path.parent_path(); !file.empty() && file != file.root_path();
         file = file.parent_path()) {
        if (!std::filesystem::exists(file, error)) continue;
        if (!std::filesystem::is_regular_file(file, error)) break;
        place.inArchive = place.path.lexically_relative(file).generic_string() + "/";
        openArchive(place, file);
        break;
    }
    return place;
}

AssetFiles::~AssetFiles() = default;

std::optional<ReadProblem> AssetFiles::read(const Place& place, std::string_view name, std::size_t maxBytes,
                                            std::string& contents) {
    // Must come first: a failed archive also has a null pointer and would otherwise be read as a
    // folder.
    if (!place.unusable.empty()) return ReadProblem{false, place.unusable};
    if (place.archive) return place.archive->read(place.inArchive + std::string(name), maxBytes, contents);
    return readRegularFile(place.path / name, maxBytes, contents);
}

std::optional<ReadProblem> AssetFiles::read(std::string_view name, std::size_t maxBytes, std::string& contents) const {
    std::optional<ReadProblem> firstProblem;
    for (const Place& place : places_) {
        auto problem = read(place, name, maxBytes, contents);
        if (!problem || !problem->missing) return problem;
        // When every place lacks the asset, the caller gets the first place's message.
        if (!firstProblem) firstProblem = std::move(problem);
    }
    // A failed attempt may have left something in the caller's buffer.
    contents.clear();
    return firstProblem ? firstProblem : ReadProblem{true, "no asset folder to read from"};
}

const AssetFiles::Place* AssetFiles::placeOf(std::string_view name) const {
    for (const Place& place : places_) {
        if (!place.unusable.empty()) continue;
        std::error_code error;
        if (place.archive ? place.archive->has(place.inArchive + std::string(name))
                          : std::filesystem::exists(place.path / name, error))
            return &place;
    }
    return nullptr;
}

bool AssetFiles::exists(std::string_view name) const { return placeOf(name) != nullptr; }

std::string AssetFiles::describe(std::string_view name) const {
    const Place* place = placeOf(name);
    // With no places there is no front() to fall back on.
    if (!place && places_.empty()) return std::string(name);
    return ((place ? *place : places_.front()).path / name).string();
}

}  // namespace engine
