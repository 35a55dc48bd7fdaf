/*
 * Checks how a table of English and Chinese text pairs is parsed, looked up and read from disk.
 * Small tables written in the tests go through Translations::parse, and lookups then run in both
 * directions, with numbers carried across. Broken tables and unreadable files must end in a
 * LoadError whose message starts with the source and the place in it. When the game is built in,
 * the last test gathers the texts of the asset files and the labels the game's classes expose, and
 * asks the shipped table to cover each one. The tests share no state, so they can run in any
 * order.
 */
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "desktop/DesktopApp.hpp"
#include "desktop/Translations.hpp"
#include "engine/AssetFiles.hpp"
#include "engine/LoadError.hpp"
#include "engine/TemporaryFolder.hpp"

#ifdef VELOSTRA_WITH_GAME
#include "game/frontend/GameOptions.hpp"
#include "game/frontend/KZ_MainMenuHandler.hpp"
#include "game/frontend/KZ_ModHandler.hpp"
#include "game/frontend/MatchSummary.hpp"
#include "game/frontend/ModeLabel.hpp"
#include "game/frontend/PriceTag.hpp"
#include "game/frontend/levelInfo_pannelScript.hpp"
#include "game/pickups/pickupAnnouncer.hpp"
#endif

using desktop::Translations;
using engine::Language;

namespace {

// Wraps the bare list in the object parse expects. "table.json" is only a label here; no such file
// is opened.
Translations table(const std::string& pairs) { return Translations::parse(R"({"pairs": )" + pairs + "}", "table.json"); }

// Translate's own result is ignored: the output starts as "(unchanged)", so getting that back
// means translate wrote nothing to it.
std::string shownIn(const Translations& t, std::string_view text, Language language) {
    std::string shown = "(unchanged)";
    t.translate(text, language, shown);
    return shown;
}

TEST(Translations, ShowsEitherLanguagesTextInTheOtherAndKeepsNumbersWhereTheyStand) {
    // The last pair has the same text on both sides. The table accepts it, and looking it up gives
    // "(unchanged)" rather than a copy of itself.
    const Translations t = table(R"([["PLAY", "开始游戏"], ["ENEMY DESTROYED", "击杀敌人"], ["LEVEL {n}", "第 {n} 关"],
                                     ["BEST SCORE\n{n}", "最高分\n{n}"], ["VELOSTRA", "VELOSTRA"]])");
    struct Case {
        const char* text;
        Language language;
        const char* shown;
    };
    // A number is lifted out of the text and set into the other side's pattern: "LEVEL 10" matches
    // "LEVEL {n}" with 10, and "第 {n} 关" becomes "第 10 关". A text already in the wanted language
    // counts as unchanged.
    const Case cases[] = {
        {"PLAY", Language::Chinese, "开始游戏"},
        {"PLAY", Language::English, "(unchanged)"},
        {"击杀敌人", Language::English, "ENEMY DESTROYED"},  // a text the game itself writes in Chinese
        {"击杀敌人", Language::Chinese, "(unchanged)"},
        {"LEVEL 10", Language::Chinese, "第 10 关"},
        {"第 3 关", Language::English, "LEVEL 3"},
        {"BEST SCORE\n1250", Language::Chinese, "最高分\n1250"},
        {"VELOSTRA", Language::Chinese, "(unchanged)"},
        {"+ 100", Language::Chinese, "(unchanged)"},   // no letters: nothing to translate
        {"PLAY NOW", Language::Chinese, "(unchanged)"},  // not in the table
        {"LEVEL", Language::Chinese, "(unchanged)"},     // the pattern wants a number
    };
    for (const Case& c : cases) EXPECT_EQ(shownIn(t, c.text, c.language), c.shown) << c.text;
    // Covers takes no language. It accepts a text that fits a pair, here through the number
    // pattern, and also one with no letters such as "00", which needs no pair.
    EXPECT_TRUE(t.covers("LEVEL 7"));
    EXPECT_TRUE(t.covers("00"));
    EXPECT_FALSE(t.covers("PLAY NOW"));
}

TEST(Translations, ABrokenTableIsRefusedWithTheFileAndThePlaceInIt) {
    struct Case {
        const char* name;
        std::string json;
        const char* error;
    };
    // Places count from zero, so /pairs/1/1 is the second text of the second pair. In "twice" the
    // two English texts differ, but the shared "开始" would leave no single way back to English.
    const Case cases[] = {
        {"not JSON", R"({"pairs": [["PLAY", "开始"])", "table.json: /: not valid JSON"},
        {"nested too deep", R"({"pairs": [[["PLAY"], "开始"]]} )" + std::string(10, '[') + std::string(10, ']'),
         "table.json: /: not valid JSON"},
        {"no pairs", R"({"pair": []})", "table.json: /pairs: a list of [English, Chinese] pairs is needed"},
        {"three texts", R"({"pairs": [["OK", "确定"], ["PLAY", "开始", "x"]]})", "table.json: /pairs/1: a pair is two texts"},
        {"a number", R"({"pairs": [["PLAY", 3]]})", "table.json: /pairs/0/1: not a text"},
        {"empty", R"({"pairs": [["", "开始"]]})", "table.json: /pairs/0/0: an empty text"},
        {"too long", R"({"pairs": [["PLAY", ")" + std::string(600, 'x') + R"("]]})", "table.json: /pairs/0/1: longer than 512 bytes"},
        {"twice", R"({"pairs": [["PLAY", "开始"], ["START", "开始"]]})", "table.json: /pairs/1/1: \"开始\" is also in /pairs/0"},
        {"number on one side", R"({"pairs": [["LEVEL {n}", "关卡"]]})", "table.json: /pairs/0: \"{n}\" in one language only"},
        {"other brace", R"({"pairs": [["LEVEL {x}", "关卡"]]})", "table.json: /pairs/0/0: a brace that is not \"{n}\""},
        {"bad UTF-8", "{\"pairs\": [[\"PLAY\", \"\xff\"]]}", "table.json: /: not valid JSON"},
    };
    for (const Case& c : cases) {
        // Only LoadError is caught. Any other exception leaves the test body, so googletest fails
        // the test and the cases after it do not run.
        try {
            Translations::parse(c.json, "table.json");
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const engine::LoadError& e) {
            // Only the start is compared, so a message may go on with further detail after the
            // expected words.
            EXPECT_TRUE(std::string(e.what()).starts_with(c.error)) << c.name << ": " << e.what();
        }
    }
}

TEST(Translations, AFileThatIsNotARegularFileOrTooLargeIsRefusedUnread) {
    engine::TemporaryFolder folder("velostra-translations");
    const auto large = folder.path() / "large.json";
    // The filler alone is maxFileBytes long, so the JSON around it takes the file over the limit.
    // The stream is a temporary, closed at the end of this statement and so fully written before
    // the read below.
    std::ofstream(large) << R"({"pairs": [["PLAY", ")" << std::string(Translations::maxFileBytes, 'x') << R"("]]})";
    std::filesystem::create_directory(folder.path() / "folder.json");
    const engine::AssetFiles assets({folder.path()});
    for (const char* name : {"large.json", "folder.json", "missing.json"}) {
        try {
            Translations::read(assets, name);
            ADD_FAILURE() << name << ": accepted";
        } catch (const engine::LoadError& e) {
            // The message must give the full path inside the asset folder, not just the name
            // passed in. Its "cannot be read" also tells this refusal from a parse error, which
            // says "not valid JSON".
            EXPECT_TRUE(std::string(e.what()).starts_with((folder.path() / name).string() + ": /: cannot be read"))
                << e.what();
        }
    }
}

#ifdef VELOSTRA_WITH_GAME

// Every text component of the scenes and templates, as the files give them.
void collectTexts(const nlohmann::json& node, const std::string& file, std::set<std::pair<std::string, std::string>>& texts) {
    // Children are visited whether or not the node itself is a Text, so nested components are
    // found at any depth. The file name is part of each entry: a text used in two files is kept
    // twice, and a failure names both.
    if (node.is_object()) {
        if (node.value("type", "") == "Text" && node.contains("text") && node["text"].is_string())
            texts.emplace(node["text"].get<std::string>(), file);
        for (const auto& item : node.items()) collectTexts(item.value(), file, texts);
    } else if (node.is_array()) {
        for (const auto& item : node) collectTexts(item, file, texts);
    }
}

TEST(Translations, TheGamesTableHasEveryTextAPlayerSeesInBothLanguages) {
    const std::filesystem::path assets = VELOSTRA_ASSET_ROOT;
    const Translations t = Translations::read(engine::AssetFiles({assets}), desktop::DesktopApp::translationsFile);
    std::set<std::pair<std::string, std::string>> texts;
    for (const char* folder : {"scenes", "templates", "KZ_Assets"}) {
        // Subfolders are not entered, and each entry must parse as JSON: parse throws on anything
        // else and the test fails.
        for (const auto& entry : std::filesystem::directory_iterator(assets / folder)) {
            std::ifstream in(entry.path());
            collectTexts(nlohmann::json::parse(in), entry.path().filename().string(), texts);
        }
    }
    // With hardly any texts found, the final loop would pass without having checked much.
    EXPECT_GT(texts.size(), 100u) << "the walk found too few texts to be looking in the right place";
    // What the game writes into texts as it runs.
    for (const char* notice : game::pickupAnnouncer::notices) texts.emplace(notice, "pickupAnnouncer");
    texts.emplace(game::KZ_MainMenuHandler::advertLabel, "KZ_MainMenuHandler");
    // A sample number is added because a pattern with {n} does not match its words alone, as
    // "LEVEL" shows above.
    texts.emplace(std::string(game::KZ_MainMenuHandler::bestScoreLabel) + "2500", "KZ_MainMenuHandler");
    texts.emplace(game::levelInfo_pannelScript::noSpecialPickups, "levelInfo_pannelScript");
    texts.emplace(game::PriceTag::unlockedWord, "PriceTag");
    texts.emplace(game::PriceTag::upgradedWord, "PriceTag");
    texts.emplace(game::KZ_ModHandler::sirenOnLabel, "KZ_ModHandler");
    texts.emplace(game::KZ_ModHandler::sirenOffLabel, "KZ_ModHandler");
    texts.emplace(game::MatchSummary::timeRanOut, "MatchSummary");
    texts.emplace(game::MatchSummary::carWrecked, "MatchSummary");
    for (std::string_view label : game::ModeLabel::labels) texts.emplace(label, "ModeLabel");
    // The index is cast straight to GameOption, so its values must run from 0 in step with
    // gameOptionNames. Both settings are tried because the label depends on the value.
    for (std::size_t option = 0; option < game::gameOptionNames.size(); ++option)
        for (int value : {0, 1}) texts.emplace(game::GameOptions::label(static_cast<game::GameOption>(option), value), "GameOptions");
    for (const auto& [text, from] : texts)
        EXPECT_TRUE(t.covers(text)) << "\"" << text << "\" (" << from << ") has no pair in " << desktop::DesktopApp::translationsFile;
}

#endif

}  // namespace
