/*
 * Turns a font setting into a FontChoice by a chain of attempts: choose() calls find(), which
 * takes the setting as a file or hands a name to match(), and fromAssets() is the last resort when
 * nothing is set. A step that fails returns an empty optional and leaves its reason in `problem`,
 * which the step above may extend with its own words. Built without fontconfig, match() always
 * fails with a reason, so only a font file or the assets' font can be chosen.
 */
#include "desktop/FontLocator.hpp"

#include <algorithm>
#include <cctype>
#include <memory>
#include <system_error>

#ifdef VELOSTRA_WITH_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include "engine/AssetFiles.hpp"

namespace desktop {

namespace {

// Far above the game's own (some 80 KiB) and a whole CJK font alike.
constexpr std::size_t maxFontBytes = std::size_t{64} << 20;

#ifdef VELOSTRA_WITH_FONTCONFIG

// A character of the game's own labels, standing for all of Chinese.
constexpr FcChar32 chineseProbe = 0x770B;  // 看

// Lets the unique_ptr release a pattern on every early return of match().
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // The bytes are taken as unsigned because std::tolower is undefined for negative values, which
    // UTF-8 names would give with a signed char.
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

/// Whether one of the font's family names (fonts list several, in several languages) is `family`.
bool hasFamily(FcPattern* font, std::string_view family) {
    FcChar8* name = nullptr;
    // Asking past the last name no longer gives a match, which ends the loop.
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (sameIgnoringCase(reinterpret_cast<const char*>(name), family)) return true;
    return false;
}
#endif

}  // namespace

std::optional<FontChoice> FontLocator::choose(const char* override, const engine::AssetFiles& assets,
                                              std::string& problem) {
    // A setting that fails ends here with its error, so a mistyped name is reported rather than
    // hidden behind another font.
    if (override && *override) return find(override, problem);
    if (auto installed = find(nullptr, problem)) return installed;
    // Kept apart so that the reason find() left in `problem` survives for the joined message
    // below.
    std::string ownProblem;
    if (auto own = fromAssets(assets, ownProblem)) {
        // find() has already written its failure there, which no longer matters once a font is
        // found.
        problem.clear();
        return own;
    }
    problem += "; and the game's own: " + ownProblem;
    return std::nullopt;
}

std::optional<FontChoice> FontLocator::fromAssets(const engine::AssetFiles& assets, std::string& problem) {
    FontChoice own{assets.describe(assetFont), 0, {}};
    // read() returns a failure, so a value here means that the bytes did not arrive.
    if (const auto failure = assets.read(assetFont, maxFontBytes, own.bytes)) {
        problem = own.file.string() + " cannot be read: " + failure->what;
        return std::nullopt;
    }
    return own;
}

std::optional<FontChoice> FontLocator::find(const char* override, std::string& problem) {
    if (override && *override) {
        std::error_code error;
        // The error_code form does not throw: a path that cannot be examined counts as no file. A
        // file of that name in the working directory wins over an installed font so named.
        if (std::filesystem::is_regular_file(override, error)) return FontChoice{override, 0, {}};
        if (std::string_view(override).find('/') != std::string_view::npos) {
            problem = std::string(overrideVariable) + "=" + override + ": no such font file";
            return std::nullopt;
        }
        auto byName = match(override, problem, true);
        if (!byName)
            problem = std::string(overrideVariable) + "=" + override + " is no font file, and as a font name: " + problem;
        return byName;
    }
    // No exact name is asked for here, so another family is accepted as long as it covers Chinese.
    auto found = match(defaultFamily, problem);
    if (!found) problem += "; install fonts-wqy-microhei or set " + std::string(overrideVariable) + " to a font file";
    return found;
}

std::optional<FontChoice> FontLocator::match(std::string_view name, std::string& problem, bool exactName) {
#ifndef VELOSTRA_WITH_FONTCONFIG
    problem = "this build has no fontconfig to find \"" + std::string(name) + "\" with";
    (void)exactName;
    return std::nullopt;
#else
    if (!FcInit()) {
        problem = "fontconfig could not start";
        return std::nullopt;
    }
    // A copy, because fontconfig needs a terminating zero that a string_view does not promise.
    const std::string family(name);
    Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str())));
    if (!pattern) {
        problem = "\"" + family + "\" is not a font name fontconfig understands";
        return std::nullopt;
    }
    // The language goes in before the substitutions and the match, so that they take it into
    // account.
    FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern matched(FcFontMatch(nullptr, pattern.get(), &result));
    // This will point into `matched`, which has to outlive every use of it.
    FcChar8* file = nullptr;
    if (!matched || FcPatternGetString(matched.get(), FC_FILE, 0, &file) != FcResultMatch) {
        problem = "no installed font matches \"" + family + "\"";
        return std::nullopt;
    }
    if (exactName && !hasFamily(matched.get(), family)) {
        problem = "no installed font is named \"" + family + "\" (the closest is " + reinterpret_cast<const char*>(file) +
                  ")";
        return std::nullopt;
    }
    FcCharSet* characters = nullptr;
    // The language asked for is only a preference in matching, so the character set of the font
    // found is checked as well.
    if (FcPatternGetCharSet(matched.get(), FC_CHARSET, 0, &characters) != FcResultMatch ||
        !FcCharSetHasChar(characters, chineseProbe)) {
        problem = "the font found for \"" + family + "\" (" + reinterpret_cast<const char*>(file) +
                  ") does not cover Chinese";
        return std::nullopt;
    }
    // Stays 0 when the pattern names no face.
    int index = 0;
    FcPatternGetInteger(matched.get(), FC_INDEX, 0, &index);
    // The path copies the file name before `matched` is freed. Empty bytes make FontAtlas open the
    // font by its path.
    return FontChoice{reinterpret_cast<const char*>(file), index, {}};
#endif
}

}  // namespace desktop
