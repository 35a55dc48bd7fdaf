/*
 * Checks the endless road: a pool lays copies of road pieces in a row, and a piece that falls far
 * enough behind the camera is moved to the front. The fixture tests write templates and a scene as
 * JSON, load them, move the camera one frame at a time and compare the z of the pieces. The
 * measuring tests skip the scene and ask a pool on an inactive object for the length of one piece,
 * the number on which both laying and recycling depend. A last test measures the road templates
 * that ship with the game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Layers.hpp"
#include "engine/Resources.hpp"
#include "engine/SceneLoader.hpp"
#include "game/traffic/KZ_RoadPooling.hpp"
#include "tests/game/GameTestEngine.hpp"
#include "tests/game/MatchWorld.hpp"

namespace {

using game::KZ_RoadPooling;
using gametest::GameTestEngine;

// A bit mask, not a layer index, which is the form asphaltLayer takes.
const int roadMask = engine::Layers::mask(engine::Layers::byName("Road"));

/// A road piece template: an asphalt plane of `length` on the Road layer, with a kerb beside it.
std::string pieceTemplate(const std::string& name, float length, const std::string& position = "[0, 0, 0]") {
    // The kerb is 500 long and not put on the Road layer, so a pool that measured it too would get
    // 500 instead of `length`. The asphalt comes first because the first visible part starts the
    // measured box.
    const std::string size = "[13.5, 1, " + std::to_string(length) + "]";
    return R"({"name": ")" + name + R"(", "position": )" + position + R"(, "children": [
        {"name": "asphalt", "layer": "Road", "components": [{"type": "Mesh", "shape": "Plane", "size": )" + size + R"(}]},
        {"name": "kerb", "position": [7, 0.1, 0], "components": [{"type": "Mesh", "size": [0.3, 0.2, 500]}]}]})";
}

/// A gameplay-like scene: the main camera and a road pool over the given kinds.
class RoadPoolTest : public testing::Test {
protected:
    // Returns void because the ASSERT macros need that. `copies` is the number of pieces of each
    // kind, so the chain holds kinds times copies; `cameraFirst` sets which of the two objects the
    // scene lists first.
    void loadScene(const std::vector<std::string>& kinds, int copies, bool cameraFirst = true) {
        std::string roadObjects;
        for (const std::string& kind : kinds) {
            if (!roadObjects.empty()) roadObjects += ", ";
            roadObjects += R"({"roadObject": {"template": ")" + kind + R"("}})";
        }
        const std::string camera =
            R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 2, 0], "components": [{"type": "Camera"}]})";
        const std::string pool = R"({"name": "road pool", "components": [{"type": "KZ_RoadPooling", "roadAmountInPool": )" +
                                 std::to_string(copies) + R"(, "asphaltLayer": )" + std::to_string(roadMask) +
                                 R"(, "roadObjects": [)" + roadObjects + "]}]}";
        world.writeAsset("scenes/build.json", R"({"scenes": [{"name": "Gameplay1", "file": "scenes/road.json"}]})");
        world.writeAsset("scenes/road.json", R"({"objects": [)" + (cameraFirst ? camera + "," + pool : pool + "," + camera) + "]}");
        ASSERT_TRUE(world.engine().loadSceneNow(0)) << (world.errors.empty() ? "" : world.errors.back());
        road = world.engine().findComponent<KZ_RoadPooling>();
        ASSERT_NE(road, nullptr);
    }

    // Runs a single frame, so a test sees the result of one recycling pass at this camera
    // position.
    void cameraTo(float z) {
        world.engine().findByName("Main Camera")->transform().setPosition({0, 2, z});
        world.frames(1);
    }

    // The order is that of the pool, not of the road: a recycled piece keeps its slot, so a jump
    // shows as one changed number in the same place.
    std::vector<float> pieceZs() const {
        std::vector<float> zs;
        for (const engine::Ref<engine::Object>& piece : road->roads) zs.push_back(piece->transform().position().z);
        return zs;
    }

    GameTestEngine world;
    KZ_RoadPooling* road = nullptr;
};

TEST_F(RoadPoolTest, OneKindIsLaidEndToEndAndThePieceLeftBehindJumpsToTheFront) {
    world.writeAsset("templates/Piece40.json", pieceTemplate("Piece40", 40, "[3, 0.5, 5]"));
    loadScene({"Piece40"}, 10);
    EXPECT_EQ(road->roadLength, std::vector<float>{40});
    EXPECT_EQ(pieceZs(), (std::vector<float>{5, 45, 85, 125, 165, 205, 245, 285, 325, 365}));
    EXPECT_EQ(road->roads[0]->transform().position(), (engine::Vec3{3, 0.5f, 5})) << "the first piece stays put";
    EXPECT_EQ(road->roads[1]->transform().position(), (engine::Vec3{0, 0.5f, 45})) << "the others on the centre line";

    // A piece is behind once the camera is more than two of its lengths past it. For the piece at
    // 5 the limit is 5 + 2 x 40 = 85, and its jump is 10 pieces x 40 = 400, to 405.
    cameraTo(85);
    EXPECT_EQ(pieceZs()[0], 5) << "exactly two lengths behind is not yet behind";
    cameraTo(85.5f);
    EXPECT_EQ(pieceZs(), (std::vector<float>{405, 45, 85, 125, 165, 205, 245, 285, 325, 365}));
    EXPECT_EQ(road->roads[0]->transform().position().x, 0);
    EXPECT_EQ(road->index, 0) << "a full pass leaves the cursor at the first kind";

    // One pass can move several pieces: those at 45 and 85 have limits of 125 and 165 and go to
    // 445 and 485, while the one at 125 has its limit at 205 and stays.
    cameraTo(200);
    EXPECT_EQ(pieceZs(), (std::vector<float>{405, 445, 485, 125, 165, 205, 245, 285, 325, 365}));
}

TEST_F(RoadPoolTest, SeveralKindsRepeatInOrderAndEachJumpsByItsOwnLengthTimesTheChain) {
    world.writeAsset("templates/Long.json", pieceTemplate("Long", 40));
    world.writeAsset("templates/Short.json", pieceTemplate("Short", 20));
    world.writeAsset("templates/Bridge.json", pieceTemplate("Bridge", 60));
    loadScene({"Long", "Short", "Bridge"}, 2);
    EXPECT_EQ(road->roadLength, (std::vector<float>{40, 20, 60}));
    ASSERT_EQ(road->roads.size(), 6u);
    const std::vector<std::string> names = {"Long(Clone)", "Short(Clone)", "Bridge(Clone)",
                                            "Long(Clone)", "Short(Clone)", "Bridge(Clone)"};
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(road->roads[i]->name(), names[i]) << "piece " << i;
    // The z of a piece is that of the one before plus the length of the one before: 0 + 40, 40 +
    // 20, 60 + 60, 120 + 40, 160 + 20.
    EXPECT_EQ(pieceZs(), (std::vector<float>{0, 40, 60, 120, 160, 180})) << "no gaps when laid";

    cameraTo(80.5f);  // past the short piece at 40 (40 + 2 x 20) and the first long one (0 + 2 x 40)
    // The bridge at 60 stays, as its limit is 60 + 2 x 60 = 180.
    EXPECT_EQ(pieceZs(), (std::vector<float>{240, 160, 60, 120, 160, 180}))
        << "the long piece jumps 6 x 40, the short one 6 x 20 and lands on its twin";
}

TEST_F(RoadPoolTest, ThePiecesHangUnderAllRoadsAndSceneTemplatesAreHidden) {
    world.writeAsset("templates/Piece40.json", pieceTemplate("Piece40", 40));
    loadScene({"Piece40"}, 3);
    engine::Object* allRoads = world.engine().findByName("All Roads");
    ASSERT_NE(allRoads, nullptr);
    EXPECT_EQ(allRoads->childCount(), 3u);
    for (const engine::Ref<engine::Object>& piece : road->roads) EXPECT_EQ(piece->parent(), allRoads);
    EXPECT_TRUE(world.engine().resources().getTemplate("Piece40").activeSelf()) << "a file template is left as it is";
}

TEST_F(RoadPoolTest, WithNothingToLayTheChainIsAnEmptyAllRoads) {
    world.writeAsset("templates/Piece40.json", pieceTemplate("Piece40", 40));
    // The chain can be empty in two ways: no kinds at all, or a kind with zero copies.
    const std::vector<std::pair<std::vector<std::string>, int>> cases = {{{}, 10}, {{"Piece40"}, 0}};
    for (const auto& [kinds, copies] : cases) {
        SCOPED_TRACE(std::to_string(kinds.size()) + " kinds, " + std::to_string(copies) + " copies");
        loadScene(kinds, copies);
        const engine::Object* allRoads = world.engine().findByName("All Roads");
        ASSERT_NE(allRoads, nullptr);
        EXPECT_EQ(allRoads->childCount(), 0u);
        EXPECT_TRUE(road->roads.empty());
        // Runs a recycling pass over the empty chain, which must neither fail nor move the cursor.
        cameraTo(500);
        EXPECT_EQ(road->index, 0);
    }
    EXPECT_TRUE(world.errors.empty());
}

TEST_F(RoadPoolTest, ASceneObjectUsedAsTemplateIsHiddenAfterTheChainIsLaid) {
    // Written out here because loadScene() refers to kinds as file templates, while this pool
    // names an object of its own scene.
    world.writeAsset("scenes/build.json", R"({"scenes": [{"name": "Gameplay1", "file": "scenes/road.json"}]})");
    world.writeAsset("scenes/road.json", R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        )" + pieceTemplate("road template", 30, "[0, 0, 10]") + R"(,
        {"name": "road pool", "components": [{"type": "KZ_RoadPooling", "roadAmountInPool": 2, "asphaltLayer": 4096,
            "roadObjects": [{"roadObject": "road template"}]}]}]})");
    ASSERT_TRUE(world.engine().loadSceneNow(0));
    road = world.engine().findComponent<KZ_RoadPooling>();
    // The second argument lets the search find the object although it is inactive by now.
    EXPECT_FALSE(world.engine().findByName("road template", true)->activeSelf());
    EXPECT_EQ(pieceZs(), (std::vector<float>{10, 40}));
    // The copies must stay visible although their template is switched off, so hiding it must not
    // carry over to them.
    for (const engine::Ref<engine::Object>& piece : road->roads) EXPECT_TRUE(piece->activeInHierarchy());
}

TEST_F(RoadPoolTest, ACameraLaterInTheSceneIsFoundBeforeTheFirstFrame) {
    world.writeAsset("templates/Piece40.json", pieceTemplate("Piece40", 40));
    loadScene({"Piece40"}, 4, false);
    // The first piece has its limit at 80, so it moves by 4 x 40 to 160. If the pool had missed
    // the camera listed after it, nothing would move.
    cameraTo(81);
    EXPECT_EQ(pieceZs(), (std::vector<float>{160, 40, 80, 120}));
}

TEST_F(RoadPoolTest, NothingMovesWhileRecyclingIsOff) {
    world.writeAsset("templates/Piece40.json", pieceTemplate("Piece40", 40));
    loadScene({"Piece40"}, 4);
    road->animateNow = false;
    // At 500 all four pieces are far past their limits, so with recycling on they would have
    // moved.
    cameraTo(500);
    EXPECT_EQ(pieceZs(), (std::vector<float>{0, 40, 80, 120}));
}

// `what` labels a failure, `pieceJson` is the whole template and `length` the extent expected
// along z.
struct MeasureCase {
    const char* what;
    const char* pieceJson;
    float length;
};

TEST(RoadPieceMeasureTest, ThePieceIsMeasuredFromItsFirstVisiblePartAndItsAsphalt) {
    // The length is that of a box around the counted parts. In the second case the root covers -15
    // to 15 and the asphalt 15 to 25, which makes 40; in the third the sign covers -5 to 5 and the
    // asphalt 10 to 50, which makes 55.
    const std::vector<MeasureCase> cases = {
        {"only the root is visible, on any layer",
         R"({"name": "p", "components": [{"type": "Mesh", "size": [2, 1, 30]}], "children": [
             {"name": "lamp", "position": [0, 0, 90]}]})", 30},
        {"a visible root is not enlarged by itself, only by asphalt below it",
         R"({"name": "p", "layer": "Road", "components": [{"type": "Mesh", "size": [2, 1, 30]}], "children": [
             {"name": "asphalt", "layer": "Road", "position": [0, 0, 20], "components": [{"type": "Mesh", "shape": "Plane", "size": [1, 1, 10]}]}]})", 40},
        {"the first part starts the box whatever its layer; asphalt enlarges it",
         R"({"name": "p", "children": [
             {"name": "sign", "components": [{"type": "Mesh", "size": [1, 1, 10]}]},
             {"name": "asphalt", "layer": "Road", "position": [0, 0, 30], "components": [{"type": "Mesh", "shape": "Plane", "size": [13.5, 1, 40]}]}]})", 55},
        {"parts on other layers do not count",
         R"({"name": "p", "children": [
             {"name": "asphalt", "layer": "Road", "components": [{"type": "Mesh", "shape": "Plane", "size": [13.5, 1, 40]}]},
             {"name": "fence", "layer": "Default", "components": [{"type": "Mesh", "size": [1, 1, 300]}]}]})", 40},
        {"an inactive part does not count",
         R"({"name": "p", "children": [
             {"name": "asphalt", "layer": "Road", "components": [{"type": "Mesh", "shape": "Plane", "size": [13.5, 1, 40]}]},
             {"name": "hidden asphalt", "layer": "Road", "active": false, "components": [{"type": "Mesh", "shape": "Plane", "size": [13.5, 1, 400]}]}]})", 40},
        {"a part turned across the road measures its width",
         R"({"name": "p", "children": [
             {"name": "asphalt", "layer": "Road", "rotation": [0, 90, 0], "components": [{"type": "Mesh", "shape": "Plane", "size": [13.5, 1, 40]}]}]})", 13.5f},
        {"a scaled part measures scaled",
         R"({"name": "p", "children": [
             {"name": "asphalt", "layer": "Road", "scale": [1, 1, 2], "components": [{"type": "Mesh", "shape": "Plane", "size": [13.5, 1, 40]}]}]})", 80},
        {"the template's own placement does not count",
         R"({"name": "p", "position": [5, 3, 700], "rotation": [0, 90, 0], "children": [
             {"name": "asphalt", "layer": "Road", "components": [{"type": "Mesh", "shape": "Plane", "size": [13.5, 1, 40]}]}]})", 40},
    };
    for (const MeasureCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, since the same template id stands for different contents each
        // time and the error list has to start empty.
        GameTestEngine world;
        world.writeAsset("templates/Piece.json", c.pieceJson);
        engine::Object& owner = world.engine().createObject("road pool");
        // Switched off before the pool is added, so that the pool does not start laying a chain
        // while its kinds are not yet set.
        owner.setActive(false);
        auto& road = static_cast<KZ_RoadPooling&>(owner.addComponent(KZ_RoadPooling::Type));
        road.asphaltLayer = roadMask;
        road.roadObjects = {KZ_RoadPooling::RoadObjects{&world.engine().resources().getTemplate("Piece")}};
        // The tolerance leaves room for rounding in the case turned by 90 degrees.
        EXPECT_NEAR(road.GetRoadLength(0), c.length, 1e-4f);
        EXPECT_TRUE(world.errors.empty());
    }
}

TEST(RoadPieceMeasureTest, APieceWithNothingVisibleMeasuresZeroAndSaysSo) {
    GameTestEngine world;
    world.writeAsset("templates/Empty.json", R"({"name": "empty road", "children": [{"name": "marker"}]})");
    engine::Object& owner = world.engine().createObject("road pool");
    owner.setActive(false);
    auto& road = static_cast<KZ_RoadPooling&>(owner.addComponent(KZ_RoadPooling::Type));
    road.roadObjects = {KZ_RoadPooling::RoadObjects{&world.engine().resources().getTemplate("Empty")}};
    EXPECT_EQ(road.GetRoadLength(0), 0);
    // Comparing the whole list also proves that the error is reported once. It names the object,
    // "empty road", not the template id "Empty".
    EXPECT_EQ(world.errors, std::vector<std::string>{"road piece \"empty road\" has no visible part to measure its length by"});
}

TEST(RoadPieceMeasureTest, AKindWithoutTemplateIsALoadError) {
    GameTestEngine world;
    try {
        engine::SceneLoader(world.engine()).parseScene(R"({"objects": [{"name": "road pool", "components": [
            {"type": "KZ_RoadPooling", "roadObjects": [{"roadObject": null}]}]}]})", "scene");
        // Reached when no exception came; ADD_FAILURE records the failure without relying on the
        // catch below.
        ADD_FAILURE() << "loaded";
    } catch (const std::exception& e) {
        // The message must point to the entry by its position in the list, here 0.
        EXPECT_NE(std::string(e.what()).find("roadObjects/0 has no roadObject"), std::string::npos) << e.what();
    }
}

TEST(RoadTemplatesTest, EveryShippedRoadPieceIsFortyUnitsOfAsphalt) {
    const std::filesystem::path assets = gametest::gameAssets();
    GameTestEngine world(assets);
    int pieces = 0;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "templates")) {
        const std::string id = entry.path().stem().string();
        // rfind with position 0 can match only at the start, so this keeps the ids that begin with
        // "Road".
        if (id.rfind("Road", 0) != 0) continue;
        SCOPED_TRACE(id);
        ++pieces;
        engine::Object& owner = world.engine().createObject("road pool");
        owner.setActive(false);
        auto& road = static_cast<KZ_RoadPooling&>(owner.addComponent(KZ_RoadPooling::Type));
        road.asphaltLayer = roadMask;
        road.roadObjects = {KZ_RoadPooling::RoadObjects{&world.engine().resources().getTemplate(id)}};
        EXPECT_FLOAT_EQ(road.GetRoadLength(0), 40);
    }
    // Without this count the test would pass even if the loop had found no template to measure.
    EXPECT_GT(pieces, 1) << "several kinds of road piece ship with the game";
    // The world is shared by all the pieces, so this one check covers errors from any of them.
    EXPECT_TRUE(world.errors.empty());
}

}  // namespace
