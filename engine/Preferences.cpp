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
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "engine/DataFile.hpp"

namespace engine {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Written by encode and required by decode; a file with another number counts as corrupt and is
// moved aside.
constexpr int formatVersion = 1;

// JSON has no NaN or infinity; these stand in for them so every float reads back as written.
constexpr std::string_view notANumber = "NaN";
constexpr std::string_view infinity = "Infinity";
constexpr std::string_view negativeInfinity = "-Infinity";

std::string quotedKey(std::string_view key) {
    // Bytes that are not UTF-8 are replaced instead of throwing, so a rejected key can still be
    // shown in a message.
    return Json(std::string(key)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

int decodeInt(const Json& value, const std::string& where) {
    if (!value.is_number_integer()) fail(where, std::string("expected an integer, found ") + value.type_name());
    // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed 64-bit
    // number would turn into -1 and seem to fit. 3000000000 is refused because it exceeds
    // 2147483647.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<int>::max()}
                          : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) fail(where, value.dump() + " does not fit a 32-bit integer");
    return static_cast<int>(value.get<std::int64_t>());
}

float decodeFloat(const Json& value, const std::string& where) {
    // Text is accepted just for the three spellings that encodeFloat writes.
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == notANumber) return std::numeric_limits<float>::quiet_NaN();
        if (text == infinity) return std::numeric_limits<float>::infinity();
        if (text == negativeInfinity) return -std::numeric_limits<float>::infinity();
        fail(where, "expected a number, found the text " + value.dump());
    }
    if (!value.is_number()) fail(where, std::string("expected a number, found ") + value.type_name());
    const double number = value.get<double>();
    // Checked as a double before narrowing, so 1e39 is refused instead of being converted out of
    // range. The negated comparison would catch NaN as well.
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
        // One bad element throws and so drops the whole array; its index goes into the message, as
        // in floatArrays."key"[2].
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

/// The named section of the document; none when it is missing.
const Json* section(const Json& document, const char* name) {
    const auto found = document.find(name);
    // A missing section is allowed and simply yields no values, unlike one of the wrong type,
    // which makes the whole file corrupt.
    if (found == document.end()) return nullptr;
    if (!found->is_object()) fail(name, std::string("expected an object, found ") + found->type_name());
    return &*found;
}

/// Decodes each value of a section, keeping the good ones and the reasons the others were dropped.
template <class Map, class Decode>
void decodeSection(const Json* entries, const char* name, Map& into, std::vector<std::string>& badValues,
                   Decode decodeValue) {
    if (entries == nullptr) return;
    for (const auto& [key, value] : entries->items()) {
        const std::string where = std::string(name) + "." + quotedKey(key);
        try {
            // The decoder throws before anything is inserted, so a bad value leaves no entry
            // behind.
            into.emplace(key, decodeValue(key, value, where));
        } catch (const std::runtime_error& problem) {
            badValues.emplace_back(problem.what());
        }
    }
}

std::string systemError(const char* action, const fs::path& path, int error) {
    return std::string(action) + " " + path.string() + ": " + std::generic_category().message(error);
}

std::optional<std::string> writeAll(int descriptor, std::string_view contents, const fs::path& path) {
    while (!contents.empty()) {
        // A write may take only part of the data: if 4 of 10 bytes go out, the remaining 6 are
        // offered on the next turn.
        const ssize_t count = ::write(descriptor, contents.data(), contents.size());
        // A signal interrupted the call before it wrote anything, so the same bytes are tried
        // again.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return systemError("cannot write", path, errno);
        contents.remove_prefix(static_cast<std::size_t>(count));
    }
    return std::nullopt;
}

/// Writes `contents` to a new file of its own beside `file`, on disk before it returns; `written`
/// names it, also when the write failed halfway.
std::optional<std::string> writeTemporary(const fs::path& file, std::string_view contents, fs::path& written) {
    // Lying in the same folder keeps the later rename within one file system. mkostemp fills in
    // the six X's in place, so name holds the real file name afterwards.
    std::string name = Preferences::temporaryPrefixFor(file) + "XXXXXX";
    const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0) return systemError("cannot create", name, errno);
    // Set before the first write, so the caller can delete the file if a later step fails.
    written = name;
    std::optional<std::string> failure = writeAll(descriptor, contents, written);
    // The contents must be on disk before the rename, or a power cut could leave the real name on
    // an incomplete file.
    if (!failure && ::fsync(descriptor) != 0) failure = systemError("cannot flush", written, errno);
    // Closes in every case, but an earlier failure is the one reported.
    if (::close(descriptor) != 0 && !failure) failure = systemError("cannot close", written, errno);
    return failure;
}

// Puts the folder's entries on disk, so a rename survives a power cut; some file systems refuse,
// and the save stands anyway.
void syncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// A bare file name has no parent path, and an empty folder name could not be opened or created.
fs::path folderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

fs::path withEnding(const fs::path& file, std::string_view ending) {
    fs::path named = file;
    // Appends after the extension, so "a.json" with ".lock" becomes "a.json.lock".
    named += std::string(ending);
    return named;
}

/// "<file>.corrupt-<n>" with the first n not yet taken, so earlier set-aside files are never replaced.
fs::path freshAsideName(const fs::path& file) {
    for (int number = 1;; ++number) {
        fs::path candidate = withEnding(file, ".corrupt-" + std::to_string(number));
        std::error_code error;
        // The link itself is examined, so a dangling link counts as taken. If the status cannot be
        // read the name counts as free, which ends the loop and leaves the rename to report the
        // error.
        if (!fs::exists(fs::symlink_status(candidate, error))) return candidate;
    }
}

/// Moves `file` to a fresh "<file>.corrupt-<n>"; the name it got, or empty with `error` set.
fs::path moveAside(const fs::path& file, std::error_code& error) {
    const fs::path aside = freshAsideName(file);
    fs::rename(file, aside, error);
    if (error) return {};
    syncFolder(folderOf(file));
    return aside;
}

/// The target of a symbolic link (or a chain of them) when it is a regular file or not there yet:
/// a save replaces that, so the link stays. A link to anything else, a broken chain or a loop is
/// taken as it is, to be moved aside like any unusable file.
fs::path fileBehindLinks(const fs::path& file) {
    constexpr int maxLinks = 40;  // as the system allows
    fs::path at = file;
    for (int links = 0; links <= maxLinks; ++links) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(at, error);
        // The first name that is not a link ends the chain.
        if (!fs::is_symlink(status))
            return fs::is_regular_file(status) || status.type() == fs::file_type::not_found ? at : file;
        const fs::path target = fs::read_symlink(at, error);
        if (error) return file;
        // A relative target starts from the folder of its link: "/a/link" pointing to "b/c" leads
        // to "/a/b/c".
        at = target.is_absolute() ? target : folderOf(at) / target;
    }
    return file;
}

// Devices belong to the system: such a path is never read, renamed or replaced.
bool isDevice(const fs::path& file) {
    struct stat status {};
    // lstat does not follow links, so a link to a device is not treated as one; moving it aside
    // renames the link and leaves the device alone.
    return ::lstat(file.c_str(), &status) == 0 && (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode));
}

std::string lockHolder(int descriptor) {
    char buffer[32] = {};
    // One byte less than the buffer is read, so the text stays zero-terminated for strtol.
    const ssize_t count = ::pread(descriptor, buffer, sizeof buffer - 1, 0);
    // An empty or unreadable lock file gives 0, and the message then leaves the process out.
    const long process = count > 0 ? std::strtol(buffer, nullptr, 10) : 0;
    return process > 0 ? " (process " + std::to_string(process) + ")" : "";
}

bool sameBits(std::span<const float> a, std::span<const float> b) {
    // Equal NaNs count as the same here, which == would deny. Empty arrays skip memcmp, since
    // their data pointers may be null.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size_bytes()) == 0);
}

}  // namespace

// file_ is built from path_, so the class has to declare path_ before it. Saves go to file_, the
// target behind any links.
Preferences::Preferences(std::filesystem::path file, const Log& log)
    : path_(std::move(file)), file_(fileBehindLinks(path_)), log_(log) {
    if (isDevice(file_)) {
        keepingUnusableFile_ = true;
        log_.error("preferences: " + file_.string() +
                   " is a device, not a preferences file; it is left alone and nothing will be saved; "
                   "starting with defaults");
        return;
    }
    // The lock comes first because the clean-up needs it and loading may already rename and write
    // files.
    takeLock();
    removeUnfinishedSaves();
    load();
}

Preferences::~Preferences() {
    // Closing gives up the lock, while the lock file stays. Nothing is saved here, so changes
    // whose last save failed are lost.
    if (lockDescriptor_ >= 0) ::close(lockDescriptor_);
}

std::optional<std::filesystem::path> Preferences::defaultPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    fs::path base;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (dataHome != nullptr && fs::path(dataHome).is_absolute()) {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || *home == '\0') return std::nullopt;
        base = fs::path(home) / ".local" / "share";
    }
    return base / "velostra" / "preferences.json";
}

std::string Preferences::temporaryPrefixFor(const std::filesystem::path& file) { return file.string() + ".saving-"; }

std::filesystem::path Preferences::backupPathFor(const std::filesystem::path& file) { return withEnding(file, ".backup"); }

std::filesystem::path Preferences::lockPathFor(const std::filesystem::path& file) { return withEnding(file, ".lock"); }

int Preferences::getInt(std::string_view key, int defaultValue) const {
    const auto found = values_.ints.find(key);
    return found == values_.ints.end() ? defaultValue : found->second;
}

void Preferences::setInt(std::string_view key, int value) {
    // Tested before anything is touched, so a refused key leaves its old value in place.
    if (!acceptsKey(key)) return;
    bool changed = false;
    // A key holds either an integer or an array, so setting one kind removes the other.
    if (const auto array = values_.floatArrays.find(key); array != values_.floatArrays.end()) {
        values_.floatArrays.erase(array);
        changed = true;
    }
    // try_emplace leaves an existing value alone, so the old one is still there to compare with on
    // the next line.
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
    // A key that is missing or holds an integer gives an empty array, so hasKey is needed to tell
    // that from a stored empty one.
    return found == values_.floatArrays.end() ? std::vector<float>{} : found->second;
}

void Preferences::setFloatArray(std::string_view key, std::span<const float> values) {
    if (!acceptsKey(key)) return;
    bool changed = false;
    // The counterpart of the step in setInt: an integer under this key gives way to the array.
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
    // Deleting a missing key changes nothing, but still retries an earlier save that failed.
    saveIfChanged(changed);
}

void Preferences::deleteAll() {
    // Has to be worked out before the values are cleared.
    const bool changed = !values_.ints.empty() || !values_.floatArrays.empty();
    values_ = {};
    saveIfChanged(changed);
}

Preferences::Decoded Preferences::decode(const std::string& text) {
    const Json document = parseJson(text, maxNesting);
    if (!document.is_object()) fail("top level", std::string("expected an object, found ") + document.type_name());
    const auto version = document.find("version");
    if (version == document.end()) fail("version", "missing");
    if (*version != formatVersion) fail("version", version->dump() + " is not a version this game reads");

    Decoded decoded;
    Values& values = decoded.values;
    decodeSection(section(document, "ints"), "ints", values.ints, decoded.badValues,
                  [](const std::string&, const Json& value, const std::string& where) { return decodeInt(value, where); });
    decodeSection(section(document, "floatArrays"), "floatArrays", values.floatArrays, decoded.badValues,
                  [&values](const std::string& key, const Json& value, const std::string& where) {
                      if (values.ints.contains(key)) fail(where, "the key also holds an integer");
                      return decodeFloatArray(value, where);
                  });
    // What is read must be saved again: a file the game never wrote may spell its numbers shorter.
    if (encode(values).size() > maxFileBytes) {
        fail("values", "written back they would make a file larger than the " + describeSize(maxFileBytes) +
                           " one may hold");
    }
    return decoded;
}

std::string Preferences::encode(const Values& values) {
    Json floatArrays = Json::object();
    for (const auto& [key, floats] : values.floatArrays) {
        Json array = Json::array();
        for (const float value : floats) array.push_back(encodeFloat(value));
        floatArrays[key] = std::move(array);
    }
    const Json document = {{"version", formatVersion}, {"ints", values.ints}, {"floatArrays", std::move(floatArrays)}};
    // Compact: indented, a file that was read could be too large to be saved again.
    return document.dump() + "\n";
}

// Locks a separate file, because each save puts a new file under the preferences name and a lock
// on the old one would no longer guard it.
void Preferences::takeLock() {
    const fs::path lockFile = lockPathFor(file_);
    std::error_code ignored;
    // A failure here shows up as the open below failing.
    fs::create_directories(folderOf(file_), ignored);
    // O_CLOEXEC keeps programs started by the game from inheriting the descriptor and holding the
    // lock after it quits. O_NOFOLLOW refuses a link in place of the lock file.
    const int descriptor = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        // Kept at once, because later calls may overwrite errno.
        const int error = errno;
        // A folder that cannot hold the lock cannot take saves either; those report themselves.
        log_.debug("preferences: no lock on " + file_.string() + ": " + systemError("cannot open", lockFile, error));
        return;
    }
    // Does not wait. Only a lock held elsewhere is fatal; other errors, such as a file system
    // without locks, let the game run unlocked.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        const std::string holder = lockHolder(descriptor);
        ::close(descriptor);
        if (error == EWOULDBLOCK) {
            throw PreferencesInUse("preferences: " + file_.string() + " is in use by another running game" + holder +
                                   "; only one game at a time may use a preferences file");
        }
        log_.debug("preferences: no lock on " + file_.string() + ": " + systemError("cannot lock", lockFile, error));
        return;
    }
    // Stays open for the life of the store, since closing it would release the lock.
    lockDescriptor_ = descriptor;
    const std::string process = std::to_string(::getpid()) + "\n";
    // Clears the previous holder's number first. A failure here only costs the process number in
    // another game's message.
    if (::ftruncate(descriptor, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(descriptor, process.data(), process.size(), 0);
    }
}

void Preferences::removeUnfinishedSaves() const {
    // Without the lock another store may be writing one of them right now.
    if (lockDescriptor_ < 0) return;
    // Directory entries are compared by file name, so the folder part is dropped. The prefix also
    // covers the staging name used by keepBackup.
    const std::string prefix = fs::path(temporaryPrefixFor(file_)).filename().string();
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folderOf(file_), error)) {
        if (entry.path().filename().string().starts_with(prefix)) fs::remove(entry.path(), error);
    }
}

void Preferences::load() {
    std::string text;
    if (const auto problem = readRegularFile(file_, maxFileBytes, text)) {
        // A missing file, or a missing folder on the way to it, is simply a new player.
        if (!problem->missing) recoverFromUnusableFile("cannot be read (" + problem->what + ")");
        return;
    }
    try {
        // An exception from decode arrives before values_ is touched, so recovery starts from the
        // values as they were.
        keepGoodValues(decode(text));
    } catch (const std::exception& problem) {
        recoverFromUnusableFile(std::string("is corrupt (") + problem.what() + ")");
    }
}

void Preferences::keepGoodValues(Decoded decoded) {
    values_ = std::move(decoded.values);
    if (decoded.badValues.empty()) {
        // Lets the next save keep this file as the backup. The path with bad values leaves the
        // flag alone, so a damaged file does not replace an older good backup.
        fileIsGood_ = true;
        return;
    }
    const std::string file = file_.string();
    for (const std::string& bad : decoded.badValues) {
        log_.error("preferences: " + file + ": " + bad + "; that value is dropped, the others are kept");
    }
    std::error_code error;
    // The original is moved away before the save, so the dropped values can still be found in the
    // file set aside.
    const fs::path aside = moveAside(file_, error);
    if (aside.empty()) {
        keepingUnusableFile_ = true;
        log_.error("preferences: " + file + " could not be moved aside (" + error.message() +
                   "), so it is left as it is and nothing will be saved");
        return;
    }
    log_.error("preferences: moved " + file + " as it was aside to " + aside.string() + "; saving the values kept");
    // Set before saving, so that if this save fails, the next change or deletion tries again.
    unsavedChanges_ = true;
    save();
}

void Preferences::recoverFromUnusableFile(const std::string& problem) {
    const std::string start = "preferences: " + file_.string() + " " + problem;
    std::error_code error;
    // Comes before reading the backup: if the bad file cannot be moved, it must not be
    // overwritten, and the store runs on defaults without saving.
    const fs::path aside = moveAside(file_, error);
    if (aside.empty()) {
        keepingUnusableFile_ = true;
        log_.error(start + "; it could not be moved aside (" + error.message() +
                   "), so it is left as it is and nothing will be saved; starting with defaults");
        return;
    }
    // Stays empty when there is no backup at all; otherwise it ends in "; " so that it fits into
    // the message.
    std::string whyNot;
    if (!readBackup(whyNot)) {
        log_.error(start + "; moved it aside to " + aside.string() + "; " + whyNot + "starting with defaults");
        return;
    }
    log_.error(start + "; moved it aside to " + aside.string() + "; starting with the values of its backup " +
               backupPathFor(file_).string() + ", from the save before the last");
    unsavedChanges_ = true;
    // Writes the backup's values under the real name at once, as the move left no file there.
    save();
}

bool Preferences::readBackup(std::string& whyNot) {
    const fs::path backup = backupPathFor(file_);
    std::string text;
    std::string problem;
    if (const auto failure = readRegularFile(backup, maxFileBytes, text)) {
        // Having no backup is normal, for instance after a single save, and needs no explanation
        // in the log.
        if (failure->missing) return false;
        problem = "cannot be read (" + failure->what + ")";
    } else {
        try {
            Decoded decoded = decode(text);
            // A copy of a file once good; what is wrong in it now goes with the next save.
            for (const std::string& bad : decoded.badValues) {
                log_.error("preferences: " + backup.string() + ": " + bad + "; that value is dropped");
            }
            // Reached only after decoding worked, so a corrupt backup leaves values_ unchanged.
            values_ = std::move(decoded.values);
            return true;
        } catch (const std::exception& corrupt) {
            problem = std::string("is corrupt (") + corrupt.what() + ")";
        }
    }
    std::error_code error;
    // Set aside rather than left in place, where a later save would replace it. Failing to move it
    // does not block saving.
    const fs::path aside = moveAside(backup, error);
    whyNot = "its backup " + backup.string() + " " + problem +
             (aside.empty() ? " and is left as it is" : " and was moved aside to " + aside.string()) + "; ";
    return false;
}

bool Preferences::acceptsKey(std::string_view key) const {
    try {
        // The default dump throws on bytes that are not UTF-8, such as a lone 0xFF; the text it
        // makes is not needed.
        Json(std::string(key)).dump();
        return true;
    } catch (const Json::exception&) {
        // Storing it would make every later save of this file fail.
        log_.error("preferences: key " + quotedKey(key) + " is not valid UTF-8; its value is not stored");
        return false;
    }
}

void Preferences::saveIfChanged(bool changed) {
    // Counts changes in memory, whether or not they reach the disk.
    if (changed) ++revision_;
    unsavedChanges_ = unsavedChanges_ || changed;
    // Also true after a failed save, so setting a value to what it already is can still bring the
    // file up to date.
    if (unsavedChanges_) save();
}

void Preferences::save() {
    if (keepingUnusableFile_) {
        log_.error("preferences: not saved to " + file_.string() +
                   ": the unusable file there is kept; the values live only until the game quits");
        return;
    }
    std::optional<std::string> failure;
    try {
        const std::string text = encode(values_);
        failure = text.size() > maxFileBytes
                      ? "the values would make a file larger than the " + describeSize(maxFileBytes) + " one may hold"
                      : replaceFile(text);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (failure) {
        log_.error("preferences: cannot save " + file_.string() + ": " + *failure +
                   "; the values are kept in memory and go with the next save that works");
        return;
    }
    unsavedChanges_ = false;
}

/// Replaces the file with `contents` so that a crash at any point leaves either the old or the new file.
std::optional<std::string> Preferences::replaceFile(std::string_view contents) {
    const fs::path folder = folderOf(file_);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return "cannot create folder " + folder.string() + ": " + error.message();

    // Remains empty if no file could be created, which tells the clean-up below that there is
    // nothing to delete.
    fs::path temporary;
    std::optional<std::string> failure = writeTemporary(file_, contents, temporary);
    if (!failure) {
        syncFolder(folder);
        // Must come before the rename, while the old contents still have the real name. A backup
        // that fails is logged and does not stop the save.
        if (fileIsGood_) keepBackup();
        // Switches the name to the new file in one step, so a reader finds either the old contents
        // or the new.
        if (::rename(temporary.c_str(), file_.c_str()) != 0) {
            const int renameError = errno;
            failure = systemError("cannot replace", file_, renameError);
        }
    }
    if (failure) {
        if (!temporary.empty()) fs::remove(temporary, error);
        return failure;
    }
    syncFolder(folder);
    // What is there now was written by this store, so the next save may back it up.
    fileIsGood_ = true;
    return std::nullopt;
}

// The file about to be replaced becomes the backup, through a second name for it, so that at every
// moment both names hold a whole file.
void Preferences::keepBackup() {
    // Uses the prefix of unfinished saves, so one left by a crash is removed at the next start.
    // Any leftover is unlinked first because link refuses a name that exists.
    const fs::path staging = temporaryPrefixFor(file_) + "backup";
    ::unlink(staging.c_str());
    const fs::path backup = backupPathFor(file_);
    if (::link(file_.c_str(), staging.c_str()) != 0) {
        const int error = errno;
        // With no file under the real name there is nothing to back up, and no message is due.
        if (error != ENOENT) log_.error("preferences: no backup of " + file_.string() + ": " +
                                        systemError("cannot link", staging, error));
        return;
    }
    // Say the file holds save 2 and the backup save 1: the link gives save 2 a second name, this
    // rename puts it in place of save 1, and the caller then puts save 3 under the real name.
    if (::rename(staging.c_str(), backup.c_str()) != 0) {
        const int error = errno;
        log_.error("preferences: no backup of " + file_.string() + ": " + systemError("cannot replace", backup, error));
    }
    // A rename between two names of one file (a save killed between these steps) leaves both names.
    ::unlink(staging.c_str());
}

}  // namespace engine
