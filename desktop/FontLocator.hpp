#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class AssetFiles;
}

namespace desktop {

/// A font file and the face in it (collections such as .ttc hold several); for a font of the
/// assets, which may sit in an archive, its bytes read whole, `file` naming it for errors.
struct FontChoice {
    std::filesystem::path file;
    int faceIndex = 0;
    std::string bytes;
};

/// Finds the UI font: one that covers Chinese, by name through fontconfig, else the game's own.
class FontLocator {
public:
    static constexpr std::string_view defaultFamily = "WenQuanYi Micro Hei";
    static constexpr std::string_view overrideVariable = "VELOSTRA_FONT";
    /// The game's own, made at build time from the default family's font (fonts-wqy-microhei): every
    /// character of the assets' texts and printable ASCII, for where fontconfig finds none or there is
    /// none (a phone). Its name in the assets; assets/CMakeLists.txt makes it under that name.
    static constexpr std::string_view assetFont = "fonts/WenQuanYiMicroHei-subset.ttf";

    /// The font the game draws with: VELOSTRA_FONT's when set (and nothing else), else the default
    /// family through fontconfig, else the assets' own. Empty with `problem` set when none is there.
    static std::optional<FontChoice> choose(const char* override, const engine::AssetFiles& assets,
                                            std::string& problem);
    /// The assets' own font, read whole.
    static std::optional<FontChoice> fromAssets(const engine::AssetFiles& assets, std::string& problem);

    /// `override` (the VELOSTRA_FONT setting, may be null or empty) is a font file (anything with a
    /// slash) or a font name;
    /// without it the default family is looked up. Empty with `problem` set when nothing fits.
    static std::optional<FontChoice> find(const char* override, std::string& problem);
    /// The installed font fontconfig picks for `name`, if it covers Chinese. With `exactName`, only
    /// a font of that family: fontconfig otherwise offers its closest one for any name.
    static std::optional<FontChoice> match(std::string_view name, std::string& problem, bool exactName = false);
};

}  // namespace desktop
