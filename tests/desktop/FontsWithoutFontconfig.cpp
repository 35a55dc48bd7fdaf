// Run with FONTCONFIG_FILE naming a fontconfig that knows no font (tests/desktop/no-fonts.conf), as on
// a machine without fonts or without fontconfig, such as a phone: the game draws with its own font,
// from the asset folders or from the asset archive.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "desktop/FontAtlas.hpp"
#include "desktop/FontLocator.hpp"
#include "engine/AssetFiles.hpp"

namespace {

using desktop::FontLocator;
namespace fs = std::filesystem;

std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FontsWithoutFontconfig : public testing::Test {
protected:
    void SetUp() override {
        const char* config = std::getenv("FONTCONFIG_FILE");
        ASSERT_TRUE(config && std::string_view(config).ends_with("no-fonts.conf"))
            << "run with FONTCONFIG_FILE=tests/desktop/no-fonts.conf (ctest does)";
    }
};

TEST_F(FontsWithoutFontconfig, FontconfigFindsNoneAndTheGamesOwnIsChosen) {
    std::string problem;
    EXPECT_FALSE(FontLocator::find(nullptr, problem)) << "fontconfig found a font after all";
    EXPECT_THAT(problem, testing::HasSubstr("\"WenQuanYi Micro Hei\""));

    const engine::AssetFiles folders({VELOSTRA_ASSET_ROOT, VELOSTRA_BUILT_ASSETS});
    const engine::AssetFiles archive({VELOSTRA_ASSET_ARCHIVE});
    const std::string built = fileBytes(fs::path(VELOSTRA_BUILT_ASSETS) / FontLocator::assetFont);
    ASSERT_FALSE(built.empty());
    for (const engine::AssetFiles* assets : {&folders, &archive}) {
        problem.clear();
        const auto chosen = FontLocator::choose(nullptr, *assets, problem);
        ASSERT_TRUE(chosen) << problem;
        EXPECT_EQ(chosen->file, assets->describe(FontLocator::assetFont));
        EXPECT_EQ(chosen->bytes, built) << chosen->file;
        desktop::FontAtlas atlas(*chosen, 256);
        for (const char32_t c : {U'开', U'始', U'P', U'5'}) EXPECT_GT(atlas.glyph(c, 32).width, 4) << chosen->file;
    }
}

// A font the player named is that font or none, as with fontconfig.
TEST_F(FontsWithoutFontconfig, AFontThePlayerNamedIsNotReplacedByTheGamesOwn) {
    const engine::AssetFiles archive({VELOSTRA_ASSET_ARCHIVE});
    std::string problem;
    EXPECT_FALSE(FontLocator::choose("WenQuanYi Micro Hei", archive, problem));
    EXPECT_THAT(problem, testing::StartsWith("VELOSTRA_FONT=WenQuanYi Micro Hei"));
}

TEST_F(FontsWithoutFontconfig, WithNeitherTheProblemNamesBoth) {
    const engine::AssetFiles none({fs::path("/nonexistent/assets")});
    std::string problem;
    EXPECT_FALSE(FontLocator::choose(nullptr, none, problem));
    EXPECT_THAT(problem, testing::HasSubstr("\"WenQuanYi Micro Hei\""));
    EXPECT_THAT(problem, testing::HasSubstr("; and the game's own: /nonexistent/assets/fonts/"));
}

}  // namespace
