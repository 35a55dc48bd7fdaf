#include "desktop/SavePath.hpp"

#include <stdexcept>
#include <string>

#include <SDL.h>

#include "engine/Preferences.hpp"

namespace desktop {

std::filesystem::path SavePath::preferencesFile() {
    if (auto desktop = engine::Preferences::defaultPath()) return *desktop;
    // On Android the app's internal storage; elsewhere SDL asks the system for the user's data folder.
    char* folder = SDL_GetPrefPath("", application);
    if (!folder)
        throw std::runtime_error(std::string("no folder to keep the preferences in (neither XDG_DATA_HOME nor HOME is "
                                             "set, and SDL found none: ") +
                                 SDL_GetError() + "); give one with --prefs FILE");
    std::filesystem::path file = std::filesystem::path(folder) / "preferences.json";
    SDL_free(folder);
    return file;
}

}  // namespace desktop
