#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

/// A font file and the face in it (collections such as .ttc hold several).
struct FontChoice {
    std::filesystem::path file;
    int faceIndex = 0;
};

/// Finds the UI font: one that covers Chinese, by name through fontconfig.
class FontLocator {
public:
    static constexpr std::string_view defaultFamily = "WenQuanYi Micro Hei";
    static constexpr std::string_view overrideVariable = "VELOSTRA_FONT";

    /// `override` (the VELOSTRA_FONT setting, may be null or empty) is a font file (anything with a
    /// slash) or a font name;
    /// without it the default family is looked up. Empty with `problem` set when nothing fits.
    static std::optional<FontChoice> find(const char* override, std::string& problem);
    /// The installed font fontconfig picks for `name`, if it covers Chinese. With `exactName`, only
    /// a font of that family: fontconfig otherwise offers its closest one for any name.
    static std::optional<FontChoice> match(std::string_view name, std::string& problem, bool exactName = false);
};

}  // namespace desktop
