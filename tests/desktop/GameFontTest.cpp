// The game's own UI font, cut at build time for where fontconfig finds none (a phone).
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "desktop/FontAtlas.hpp"
#include "desktop/FontLocator.hpp"
#include "engine/AssetFiles.hpp"
#include "engine/Utf8.hpp"

namespace {

using desktop::FontLocator;

// Walks the JSON tree depth first and adds the code points of its strings to the set. Numbers,
// booleans and nulls add nothing, and the set absorbs repeats.
void collectCharacters(const nlohmann::json& node, std::set<char32_t>& characters) {
    const auto add = [&](const std::string& text) {
        // The loop has no step of its own: nextCodepoint moves i past the bytes it read, so a
        // three-byte Chinese character counts once.
        for (std::size_t i = 0; i < text.size();) characters.insert(engine::nextCodepoint(text, i));
    };
    if (node.is_string()) {
        add(node.get<std::string>());
    } else if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            // Keys count too, so a text that serves as a key needs its glyphs as much as one
            // stored as a value.
            add(key);
            collectCharacters(value, characters);
        }
    } else if (node.is_array()) {
        for (const auto& item : node) collectCharacters(item, characters);
    }
}

// Every text of the translation table, the scenes, the templates and the settings assets, in either
// language, and all of printable ASCII (numbers, units, names the game writes itself).
TEST(GameFont, HoldsEveryCharacterOfTheGamesTextsWithItsOutline) {
    const engine::AssetFiles assets({VELOSTRA_ASSET_ROOT, VELOSTRA_BUILT_ASSETS});
    std::string problem;
    const auto own = FontLocator::fromAssets(assets, problem);
    ASSERT_TRUE(own) << problem;
    EXPECT_LT(own->bytes.size(), 512u * 1024) << "a subset, not the whole font";
    desktop::FontAtlas atlas(*own, 1024);

    std::set<char32_t> characters;
    // From 0x21 to 0x7E, which is 94 characters; the space at 0x20 is left out.
    for (char32_t c = 0x21; c < 0x7F; ++c) characters.insert(c);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VELOSTRA_ASSET_ROOT)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // Malformed JSON makes parse throw, which fails the test rather than passing over that
        // file's texts.
        collectCharacters(nlohmann::json::parse(in), characters);
    }
    // ASCII alone gives 94, so passing 300 takes characters from the JSON files.
    ASSERT_GT(characters.size(), 300u) << "the walk found too few characters to be looking in the right place";
    int chinese = 0;
    for (const char32_t c : characters) {
        // Texts may contain spaces and line breaks, but neither has an outline to look for.
        if (c == U' ' || c == U'\n') continue;
        EXPECT_TRUE(atlas.covers(c)) << "U+" << std::hex << static_cast<unsigned>(c) << " is not in the font";
        // Adds 1 for a code point in the main block of Chinese characters, such as U+5F00, and 0
        // for others.
        chinese += c >= 0x4E00 && c <= 0x9FFF;
    }
    EXPECT_GT(chinese, 150) << "the table's Chinese";
    // An outline drawn, not an empty box.
    for (const char32_t c : {U'开', U'始', U'A', U'7'}) EXPECT_GT(atlas.glyph(c, 32).width, 4) << static_cast<unsigned>(c);
    EXPECT_FALSE(atlas.covers(U'鑫')) << "a character no text uses would make it no subset";
}

TEST(GameFont, WithoutItTheChoiceSaysWhatIsMissing) {
    const engine::AssetFiles none({std::filesystem::path("/nonexistent/assets")});
    std::string problem;
    // The single root does not exist, so the result is empty and the reason comes back through
    // problem, with the full path and the system's own wording.
    EXPECT_FALSE(FontLocator::fromAssets(none, problem));
    EXPECT_EQ(problem, "/nonexistent/assets/" + std::string(FontLocator::assetFont) +
                           " cannot be read: No such file or directory");
}

}  // namespace
