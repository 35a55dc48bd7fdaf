#pragma once

#include "engine/Log.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Another store, in this process or another, has the preferences file open.
class PreferencesInUse : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The player's persistent preferences: integers and float arrays by key, saved to one file
/// after every change. Saves are atomic, and a file that cannot be used is kept aside, never lost.
class Preferences {
public:
    /// A file larger than this is refused, and no save makes one. Saves are written compactly, and a
    /// file whose values would not fit in a save is refused too, so a file that is read can be saved.
    static constexpr std::size_t maxFileBytes = std::size_t{4} << 20;
    /// The format nests three deep; anything much deeper is not a preferences file.
    static constexpr int maxNesting = 16;

    /// Opens the store kept in `file`; a missing file is an empty store. A file that cannot be read
    /// is reported on `log`, renamed to "<file>.corrupt-<n>", and the store starts from the backup
    /// of the save before, else empty; a value that cannot be read is reported and dropped alone.
    /// Only one store at a time may have a file open: throws PreferencesInUse when another has it.
    /// `log` must outlive the store.
    Preferences(std::filesystem::path file, const Log& log);
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    ~Preferences();

    /// A desktop's: $XDG_DATA_HOME/velostra/preferences.json, else
    /// $HOME/.local/share/velostra/preferences.json; none when neither says where (a phone).
    static std::optional<std::filesystem::path> defaultPath();
    /// Saves are written to files named this and a unique ending before they replace `file`; a leftover
    /// one is an unfinished save.
    static std::string temporaryPrefixFor(const std::filesystem::path& file);
    /// The file as it was before the last save.
    static std::filesystem::path backupPathFor(const std::filesystem::path& file);
    /// Held while a store has `file` open.
    static std::filesystem::path lockPathFor(const std::filesystem::path& file);

    int getInt(std::string_view key, int defaultValue = 0) const;
    void setInt(std::string_view key, int value);
    bool hasKey(std::string_view key) const;
    /// Empty when the key is missing or holds an integer.
    std::vector<float> getFloatArray(std::string_view key) const;
    void setFloatArray(std::string_view key, std::span<const float> values);
    void deleteKey(std::string_view key);
    void deleteAll();
    /// Saves what a save that failed left unsaved; nothing when the file is up to date.
    void flush() { saveIfChanged(false); }

    const std::filesystem::path& path() const { return path_; }
    /// Grows at every change of a value, so a reader can keep a value until it changes.
    std::uint64_t revision() const { return revision_; }

private:
    struct Values {
        std::map<std::string, int, std::less<>> ints;
        std::map<std::string, std::vector<float>, std::less<>> floatArrays;
    };
    struct Decoded {
        Values values;
        std::vector<std::string> badValues;  // where each dropped value was and what was wrong with it
    };

    /// Throws std::runtime_error saying what is wrong with `text` when the file as a whole is unusable.
    static Decoded decode(const std::string& text);
    static std::string encode(const Values& values);

    void takeLock();
    void removeUnfinishedSaves() const;
    void load();
    void keepGoodValues(Decoded decoded);
    void recoverFromUnusableFile(const std::string& problem);
    bool readBackup(std::string& whyNot);
    bool acceptsKey(std::string_view key) const;
    void saveIfChanged(bool changed);
    void save();
    std::optional<std::string> replaceFile(std::string_view contents);
    void keepBackup();

    std::filesystem::path path_;
    // Where the values live: behind a symbolic link its target, so a save writes through the link.
    std::filesystem::path file_;
    const Log& log_;
    Values values_;
    bool unsavedChanges_ = false;
    std::uint64_t revision_ = 0;
    int lockDescriptor_ = -1;
    // The file on disk is one this store read whole or wrote: good to keep as the backup.
    bool fileIsGood_ = false;
    // Set when an unusable file could not be moved aside: saving would destroy it.
    bool keepingUnusableFile_ = false;
};

}  // namespace engine
