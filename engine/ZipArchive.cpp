/*
 * Looks entries up by name in a zip archive and reads them whole through libzip, up to a size the
 * caller sets. The archive is opened once, read-only, and its handle lives as long as the object.
 * What libzip reports as a failure comes back as text from open and as a ReadProblem from read.
 */
#include "engine/ZipArchive.hpp"

#include <zip.h>

namespace engine {

namespace {

// The message belongs to the error object, so it is copied into a string before zip_error_fini
// frees it.
std::string describe(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// Lets unique_ptr close the entry on every way out of read.
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

}  // namespace

std::unique_ptr<ZipArchive> ZipArchive::open(const std::filesystem::path& file, std::string& problem) {
    int code = ZIP_ER_OK;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
    if (!archive) {
        problem = "not a zip archive that can be read: " + describe(code);
        return nullptr;
    }
    return std::unique_ptr<ZipArchive>(new ZipArchive(archive));
}

// zip_discard frees the archive without writing anything back.
ZipArchive::~ZipArchive() { zip_discard(archive_); }

bool ZipArchive::has(std::string_view name) const {
    return zip_name_locate(archive_, std::string(name).c_str(), 0) >= 0;
}

std::optional<ReadProblem> ZipArchive::read(std::string_view name, std::size_t maxBytes, std::string& contents) const {
    contents.clear();
    const std::string entryName(name);
    const zip_int64_t index = zip_name_locate(archive_, entryName.c_str(), 0);
    if (index < 0) {
        // A folder's entry ends with a slash, as its name is asked for without one.
        if (zip_name_locate(archive_, (entryName + "/").c_str(), 0) >= 0) return ReadProblem{false, "a folder, not a regular file"};
        return ReadProblem{true, "no such entry in the archive"};
    }
    zip_stat_t status;
    zip_stat_init(&status);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &status) != 0)
        return ReadProblem{false, zip_strerror(archive_)};
    // A stated size over the limit is refused before anything is unpacked; an entry without one is
    // still held to the limit by the loop below.
    if ((status.valid & ZIP_STAT_SIZE) && status.size > maxBytes) return tooLargeToRead(maxBytes);
    const std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0));
    if (!entry) return ReadProblem{false, zip_strerror(archive_)};
    if (status.valid & ZIP_STAT_SIZE) contents.reserve(static_cast<std::size_t>(status.size));
    char buffer[16384];
    for (;;) {
        const zip_int64_t count = zip_fread(entry.get(), buffer, sizeof buffer);
        if (count < 0) {
            contents.clear();
            return ReadProblem{false, zip_file_strerror(entry.get())};
        }
        if (count == 0) break;
        // An entry may hold more than its header says.
        if (contents.size() + static_cast<std::size_t>(count) > maxBytes) {
            // Emptied on failure, so the caller is never left with part of an entry.
            contents.clear();
            return tooLargeToRead(maxBytes);
        }
        contents.append(buffer, static_cast<std::size_t>(count));
    }
    return std::nullopt;
}

}  // namespace engine
