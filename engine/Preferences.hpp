#pragma once

#include "engine/Log.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The player's persistent preferences: integers and float arrays by key, saved to one file
/// after every change. Saves are atomic, and a file that cannot be used is kept aside, never lost.
class Preferences {
public:
    /// Opens the store kept in `file`; a missing file is an empty store. An unreadable or corrupt
    /// file is reported on `log`, renamed to "<file>.corrupt-<n>" and the store starts empty.
    /// `log` must outlive the store.
    Preferences(std::filesystem::path file, const Log& log);
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    /// $XDG_DATA_HOME/velostra/preferences.json, else $HOME/.local/share/velostra/preferences.json.
    static std::filesystem::path defaultPath();
    /// Where a save is written before it replaces `file`; a leftover one is an unfinished save.
    static std::filesystem::path temporaryPathFor(const std::filesystem::path& file);

    int getInt(std::string_view key, int defaultValue = 0) const;
    void setInt(std::string_view key, int value);
    bool hasKey(std::string_view key) const;
    /// Empty when the key is missing or holds an integer.
    std::vector<float> getFloatArray(std::string_view key) const;
    void setFloatArray(std::string_view key, std::span<const float> values);
    void deleteKey(std::string_view key);
    void deleteAll();

    const std::filesystem::path& path() const { return path_; }
    /// Grows at every change of a value, so a reader can keep a value until it changes.
    std::uint64_t revision() const { return revision_; }

private:
    struct Values {
        std::map<std::string, int, std::less<>> ints;
        std::map<std::string, std::vector<float>, std::less<>> floatArrays;
    };

    /// Throws std::runtime_error saying what is wrong with `text`.
    static Values decode(const std::string& text);
    std::string encode() const;

    void load();
    void setAsideUnusableFile(const std::string& problem);
    bool acceptsKey(std::string_view key) const;
    void saveIfChanged(bool changed);
    void save();

    std::filesystem::path path_;
    const Log& log_;
    Values values_;
    bool unsavedChanges_ = false;
    std::uint64_t revision_ = 0;
    // Set when an unusable file could not be moved aside: saving would destroy it.
    bool keepingUnusableFile_ = false;
};

}  // namespace engine
