#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

const std::filesystem::path assets = VELOSTRA_ASSET_ROOT;

nlohmann::json read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

/// Every value under `key` anywhere in `node` that is a text.
void collect(const nlohmann::json& node, const std::string& key, std::set<std::string>& out) {
    if (node.is_object()) {
        for (const auto& [name, value] : node.items()) {
            if (name == key && value.is_string()) out.insert(value.get<std::string>());
            collect(value, key, out);
        }
    } else if (node.is_array()) {
        for (const auto& item : node) collect(item, key, out);
    }
}

/// The colour names of the scene's palette.
std::set<std::string> paletteOf(const nlohmann::json& scene) {
    std::set<std::string> names;
    for (const auto& object : scene["objects"])
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "ScenePalette")
                for (const auto& colour : component["colours"]) names.insert(colour["name"].get<std::string>());
    return names;
}

}  // namespace

// Each gameplay scene has its palette, and every colour its road pieces name is in it: one missing
// would leave that part a plain grey in that scene alone.
TEST(ScenePalettes, EveryPaintARoadPieceNamesIsInItsScenesPalette) {
    for (const char* sceneName : {"Gameplay1", "Gameplay2", "Gameplay3", "Gameplay4"}) {
        const nlohmann::json scene = read(assets / "scenes" / (std::string(sceneName) + ".json"));
        const std::set<std::string> palette = paletteOf(scene);
        EXPECT_GE(palette.size(), 8u) << sceneName << " has no palette of its own";
        std::set<std::string> templates;
        collect(scene, "template", templates);
        int pieces = 0;
        for (const std::string& id : templates) {
            if (!id.starts_with("Road")) continue;
            ++pieces;
            std::set<std::string> paints;
            collect(read(assets / "templates" / (id + ".json")), "paint", paints);
            EXPECT_FALSE(paints.empty()) << id << " is painted from no palette";
            for (const std::string& paint : paints) EXPECT_TRUE(palette.count(paint)) << sceneName << ": " << id << " names \"" << paint << "\"";
        }
        EXPECT_GE(pieces, 1) << sceneName;
    }
}
