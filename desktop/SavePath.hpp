#pragma once

#include <filesystem>

namespace desktop {

/// Where the player's preferences are kept when no --prefs says: the desktop's place as the engine
/// finds it (the XDG data folder, else the home folder), else, as on a phone that has neither, in the
/// folder SDL gives the application for its own files.
struct SavePath {
    static constexpr const char* application = "velostra";

    /// Throws std::runtime_error when there is no such place at all.
    static std::filesystem::path preferencesFile();
};

}  // namespace desktop
