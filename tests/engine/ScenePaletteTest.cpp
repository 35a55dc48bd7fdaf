/*
 * Checks that a mesh naming a paint takes that paint's colour from the palette of the scene it is
 * created in. A single Tree template, written before each test, is used by several scenes, so that
 * any difference in colour comes from the scene. Loading a scene by index makes it current, and
 * colourOf() then reads a mesh by its path. Palettes with a repeated or missing name must make the
 * load fail with an error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineTestSupport.hpp"
#include "engine/Resources.hpp"
#include "engine/scene/Mesh.hpp"
#include "engine/scene/ScenePalette.hpp"

using enginetest::EngineTest;
using testing::HasSubstr;

namespace {

class ScenePaletteTest : public EngineTest {
protected:
    void SetUp() override {
        // The crown names a paint but no colour, so without a palette it shows the default of
        // Mesh. The trunk has both, and as no palette here lists "bark", its own colour must
        // survive.
        writeAsset("templates/Tree.json", R"({"name": "Tree", "children": [
            {"name": "crown", "components": [{"type": "Mesh", "shape": "Broadleaf", "paint": "foliage"}]},
            {"name": "trunk", "components": [{"type": "Mesh", "paint": "bark", "color": [0.3, 0.2, 0.1, 1]}]}]})");
    }

    // Nothing is checked on the way: the path must exist in the current scene and its object must
    // hold a Mesh, or a null pointer is dereferenced.
    engine::Color colourOf(const char* path) { return engine().findPath(path)->getComponent<engine::Mesh>()->color; }
};

}  // namespace

// One tree template, two scenes: each paints it in its own palette, clones made later too; a colour
// the palette lacks, or a scene without a palette, leaves the mesh its own.
TEST_F(ScenePaletteTest, MeshesTakeTheirSceneColoursWhenCreated) {
    writeScenes({{"Forest", R"({"objects": [
                     {"name": "Palette", "components": [{"type": "ScenePalette", "colours": [
                         {"name": "foliage", "color": [0.2, 0.5, 0.2, 1]}, {"name": "snow", "color": [1, 1, 1, 1]}]}]},
                     {"template": "Tree", "name": "oak"}]})"},
                 {"Snow", R"({"objects": [
                     {"template": "Tree", "name": "fir"},
                     {"name": "Palette", "components": [{"type": "ScenePalette", "colours": [
                         {"name": "foliage", "color": [0.8, 0.9, 0.9, 1]}]}]}]})"},
                 {"Bare", R"({"objects": [{"template": "Tree", "name": "stump"}]})"}});
    ASSERT_TRUE(engine().loadSceneNow(0)) << errors.front();
    EXPECT_EQ(colourOf("oak/crown"), (engine::Color{0.2f, 0.5f, 0.2f, 1}));
    EXPECT_EQ(colourOf("oak/trunk"), (engine::Color{0.3f, 0.2f, 0.1f, 1})) << "no bark in the palette";
    // Created after the load has ended, so the palette must stay in force for as long as its scene
    // does.
    engine::Object& sapling = engine().instantiate(engine().resources().getTemplate("Tree"));
    EXPECT_EQ(sapling.find("crown")->getComponent<engine::Mesh>()->color, (engine::Color{0.2f, 0.5f, 0.2f, 1}));

    ASSERT_TRUE(engine().loadSceneNow(1)) << errors.front();
    // Here the tree stands before the palette in the file, so colours cannot be settled object by
    // object while reading.
    EXPECT_EQ(colourOf("fir/crown"), (engine::Color{0.8f, 0.9f, 0.9f, 1})) << "the palette later in the file counts too";

    ASSERT_TRUE(engine().loadSceneNow(2)) << errors.front();
    EXPECT_EQ(colourOf("stump/crown"), engine::Mesh{}.color);
}

TEST_F(ScenePaletteTest, AColourNamedTwiceOrNotAtAllIsRefused) {
    for (const char* colours : {R"([{"name": "sky", "color": [0, 0, 1, 1]}, {"name": "sky", "color": [0, 0, 0.5, 1]}])",
                                R"([{"color": [0, 0, 1, 1]}])"}) {
        // Errors pile up over the passes; without this, the second pass could be satisfied by the
        // first one's message.
        errors.clear();
        writeScenes({{"Odd", std::string(R"({"objects": [{"name": "Palette", "components": [{"type": "ScenePalette", "colours": )") +
                                 colours + "}]}]}"}});
        EXPECT_FALSE(engine().loadSceneNow(0)) << colours;
        // Ends the test when no error was recorded, since calling back() on an empty vector is
        // undefined.
        ASSERT_FALSE(errors.empty()) << colours;
        EXPECT_THAT(errors.back(), HasSubstr("colour")) << colours;
    }
}
