#include "engine/Preferences.hpp"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int formatVersion = 1;

// JSON has no NaN or infinity; these stand in for them so every float reads back as written.
constexpr std::string_view notANumber = "NaN";
constexpr std::string_view infinity = "Infinity";
constexpr std::string_view negativeInfinity = "-Infinity";

std::string quotedKey(std::string_view key) {
    return Json(std::string(key)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

int decodeInt(const Json& value, const std::string& where) {
    if (!value.is_number_integer()) fail(where, std::string("expected an integer, found ") + value.type_name());
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<int>::max()}
                          : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) fail(where, value.dump() + " does not fit a 32-bit integer");
    return static_cast<int>(value.get<std::int64_t>());
}

float decodeFloat(const Json& value, const std::string& where) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == notANumber) return std::numeric_limits<float>::quiet_NaN();
        if (text == infinity) return std::numeric_limits<float>::infinity();
        if (text == negativeInfinity) return -std::numeric_limits<float>::infinity();
        fail(where, "expected a number, found the text " + value.dump());
    }
    if (!value.is_number()) fail(where, std::string("expected a number, found ") + value.type_name());
    const double number = value.get<double>();
    if (!(std::abs(number) <= std::numeric_limits<float>::max())) {
        fail(where, value.dump() + " is out of the range of a 32-bit float");
    }
    return static_cast<float>(number);
}

std::vector<float> decodeFloatArray(const Json& value, const std::string& where) {
    if (!value.is_array()) fail(where, std::string("expected an array, found ") + value.type_name());
    std::vector<float> floats;
    floats.reserve(value.size());
    for (std::size_t index = 0; index < value.size(); ++index) {
        floats.push_back(decodeFloat(value[index], where + "[" + std::to_string(index) + "]"));
    }
    return floats;
}

Json encodeFloat(float value) {
    if (std::isnan(value)) return notANumber;
    if (std::isinf(value)) return value > 0 ? infinity : negativeInfinity;
    // Every float is exactly a double, and doubles are written in a form that reads back exactly.
    return static_cast<double>(value);
}

Json section(const Json& document, const char* name) {
    const auto found = document.find(name);
    if (found == document.end()) return Json::object();
    if (!found->is_object()) fail(name, std::string("expected an object, found ") + found->type_name());
    return *found;
}

Json parse(const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        const std::string_view message = error.what();
        const auto prefixEnd = message.find("] ");
        throw std::runtime_error(std::string(prefixEnd == message.npos ? message : message.substr(prefixEnd + 2)));
    }
}

std::string systemError(const char* action, const fs::path& path, int error) {
    return std::string(action) + " " + path.string() + ": " + std::generic_category().message(error);
}

/// The whole file, or the error that kept it from being read.
std::error_code readWholeFile(const fs::path& path, std::string& contents) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return {errno, std::generic_category()};
    std::error_code failure;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count > 0) {
            contents.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            failure = {errno, std::generic_category()};
            break;
        }
    }
    ::close(descriptor);
    return failure;
}

std::optional<std::string> writeAll(int descriptor, std::string_view contents, const fs::path& path) {
    while (!contents.empty()) {
        const ssize_t count = ::write(descriptor, contents.data(), contents.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return systemError("cannot write", path, errno);
        contents.remove_prefix(static_cast<std::size_t>(count));
    }
    return std::nullopt;
}

std::optional<std::string> writeDurably(const fs::path& path, std::string_view contents) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) return systemError("cannot create", path, errno);
    std::optional<std::string> failure = writeAll(descriptor, contents, path);
    if (!failure && ::fsync(descriptor) != 0) failure = systemError("cannot flush", path, errno);
    if (::close(descriptor) != 0 && !failure) failure = systemError("cannot close", path, errno);
    return failure;
}

// Makes the rename itself survive a power cut; some file systems refuse, and the save stands anyway.
void syncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

/// Replaces `file` with `contents` so that a crash at any point leaves either the old or the new file.
std::optional<std::string> replaceAtomically(const fs::path& file, std::string_view contents) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return "cannot create folder " + folder.string() + ": " + error.message();

    const fs::path temporary = Preferences::temporaryPathFor(file);
    std::optional<std::string> failure = writeDurably(temporary, contents);
    if (!failure && ::rename(temporary.c_str(), file.c_str()) != 0) {
        failure = systemError("cannot replace", file, errno);
    }
    if (failure) {
        fs::remove(temporary, error);
        return failure;
    }
    syncFolder(folder);
    return std::nullopt;
}

/// "<file>.corrupt-<n>" with the first n not yet taken, so earlier set-aside files are never replaced.
fs::path freshAsideName(const fs::path& file) {
    for (int number = 1;; ++number) {
        fs::path candidate = file;
        candidate += ".corrupt-" + std::to_string(number);
        std::error_code error;
        if (!fs::exists(fs::symlink_status(candidate, error))) return candidate;
    }
}

bool sameBits(std::span<const float> a, std::span<const float> b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size_bytes()) == 0);
}

}  // namespace

Preferences::Preferences(std::filesystem::path file, const Log& log) : path_(std::move(file)), log_(log) {
    std::error_code ignored;
    fs::remove(temporaryPathFor(path_), ignored);
    load();
}

std::filesystem::path Preferences::defaultPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    fs::path base;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (dataHome != nullptr && fs::path(dataHome).is_absolute()) {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home != nullptr && *home != '\0' ? home : ".") / ".local" / "share";
    }
    return base / "velostra" / "preferences.json";
}

std::filesystem::path Preferences::temporaryPathFor(const std::filesystem::path& file) {
    fs::path temporary = file;
    temporary += ".saving";
    return temporary;
}

int Preferences::getInt(std::string_view key, int defaultValue) const {
    const auto found = values_.ints.find(key);
    return found == values_.ints.end() ? defaultValue : found->second;
}

void Preferences::setInt(std::string_view key, int value) {
    if (!acceptsKey(key)) return;
    bool changed = false;
    if (const auto array = values_.floatArrays.find(key); array != values_.floatArrays.end()) {
        values_.floatArrays.erase(array);
        changed = true;
    }
    const auto [entry, inserted] = values_.ints.try_emplace(std::string(key), value);
    changed = changed || inserted || entry->second != value;
    entry->second = value;
    saveIfChanged(changed);
}

bool Preferences::hasKey(std::string_view key) const {
    return values_.ints.contains(key) || values_.floatArrays.contains(key);
}

std::vector<float> Preferences::getFloatArray(std::string_view key) const {
    const auto found = values_.floatArrays.find(key);
    return found == values_.floatArrays.end() ? std::vector<float>{} : found->second;
}

void Preferences::setFloatArray(std::string_view key, std::span<const float> values) {
    if (!acceptsKey(key)) return;
    bool changed = false;
    if (const auto integer = values_.ints.find(key); integer != values_.ints.end()) {
        values_.ints.erase(integer);
        changed = true;
    }
    const auto [entry, inserted] = values_.floatArrays.try_emplace(std::string(key));
    // Bitwise, not ==: -0 over 0 is a change the player's file must see.
    changed = changed || inserted || !sameBits(entry->second, values);
    entry->second.assign(values.begin(), values.end());
    saveIfChanged(changed);
}

void Preferences::deleteKey(std::string_view key) {
    bool changed = false;
    if (const auto integer = values_.ints.find(key); integer != values_.ints.end()) {
        values_.ints.erase(integer);
        changed = true;
    }
    if (const auto array = values_.floatArrays.find(key); array != values_.floatArrays.end()) {
        values_.floatArrays.erase(array);
        changed = true;
    }
    saveIfChanged(changed);
}

void Preferences::deleteAll() {
    const bool changed = !values_.ints.empty() || !values_.floatArrays.empty();
    values_ = {};
    saveIfChanged(changed);
}

Preferences::Values Preferences::decode(const std::string& text) {
    const Json document = parse(text);
    if (!document.is_object()) fail("top level", std::string("expected an object, found ") + document.type_name());
    const auto version = document.find("version");
    if (version == document.end()) fail("version", "missing");
    if (*version != formatVersion) fail("version", version->dump() + " is not a version this game reads");

    Values values;
    const Json ints = section(document, "ints");
    for (const auto& [key, value] : ints.items()) {
        values.ints.emplace(key, decodeInt(value, "ints." + quotedKey(key)));
    }
    const Json floatArrays = section(document, "floatArrays");
    for (const auto& [key, value] : floatArrays.items()) {
        const std::string where = "floatArrays." + quotedKey(key);
        if (values.ints.contains(key)) fail(where, "the key also holds an integer");
        values.floatArrays.emplace(key, decodeFloatArray(value, where));
    }
    return values;
}

std::string Preferences::encode() const {
    Json floatArrays = Json::object();
    for (const auto& [key, floats] : values_.floatArrays) {
        Json array = Json::array();
        for (const float value : floats) array.push_back(encodeFloat(value));
        floatArrays[key] = std::move(array);
    }
    const Json document = {{"version", formatVersion}, {"ints", values_.ints}, {"floatArrays", std::move(floatArrays)}};
    return document.dump(2) + "\n";
}

void Preferences::load() {
    std::string text;
    const std::error_code error = readWholeFile(path_, text);
    // A missing file, or a missing folder on the way to it, is simply a new player.
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) return;
    if (error) {
        setAsideUnusableFile("cannot be read (" + error.message() + ")");
        return;
    }
    try {
        values_ = decode(text);
    } catch (const std::exception& problem) {
        setAsideUnusableFile(std::string("is corrupt (") + problem.what() + ")");
    }
}

void Preferences::setAsideUnusableFile(const std::string& problem) {
    const fs::path aside = freshAsideName(path_);
    std::error_code error;
    fs::rename(path_, aside, error);
    const std::string start = "preferences: " + path_.string() + " " + problem;
    if (error) {
        keepingUnusableFile_ = true;
        log_.error(start + "; it could not be moved aside (" + error.message() +
                   "), so it is left as it is and nothing will be saved; starting with defaults");
        return;
    }
    log_.error(start + "; moved it aside to " + aside.string() + "; starting with defaults");
}

bool Preferences::acceptsKey(std::string_view key) const {
    try {
        Json(std::string(key)).dump();
        return true;
    } catch (const Json::exception&) {
        // Storing it would make every later save of this file fail.
        log_.error("preferences: key " + quotedKey(key) + " is not valid UTF-8; its value is not stored");
        return false;
    }
}

void Preferences::saveIfChanged(bool changed) {
    if (changed) ++revision_;
    unsavedChanges_ = unsavedChanges_ || changed;
    if (unsavedChanges_) save();
}

void Preferences::save() {
    if (keepingUnusableFile_) {
        log_.error("preferences: not saved to " + path_.string() +
                   ": the unusable file there is kept; the values live only until the game quits");
        return;
    }
    std::optional<std::string> failure;
    try {
        failure = replaceAtomically(path_, encode());
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (failure) {
        log_.error("preferences: cannot save " + path_.string() + ": " + *failure +
                   "; the values are kept in memory and go with the next save that works");
        return;
    }
    unsavedChanges_ = false;
}

}  // namespace engine
