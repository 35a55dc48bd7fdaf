/*
 * Checks a label that counts to a class-level whole number when it is shown. Each test writes a
 * one-object scene through the fixture, loads it and, where it loads, drives frames and reads the
 * label's text back. The figure lives in a static of coinSystem, so it outlasts the test's engine
 * and is put back to 0 after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/coinSystem.hpp"
#include "tests/game/GameTestEngine.hpp"

namespace {

using gametest::GameTestEngine;

/// A scene of one hidden label counting to a class-level figure, with the counter's fields as given.
class CountingNumber : public testing::Test {
protected:
    // The fields are spliced in right after the type, so they must be empty or begin with a comma.
    // On the first call both files are written before engine() makes the engine, because the build
    // list has to exist by then.
    bool load(const std::string& counterFields) {
        world.writeAsset("scenes/build.json", R"({"scenes": [{"name": "Count", "file": "scenes/count.json"}]})");
        world.writeAsset("scenes/count.json", R"({"objects": [{"name": "coins", "active": false, "components": [
            {"type": "Text", "text": "scene text"}, {"type": "CountingNumber")" + counterFields + "}]}]}");
        return world.engine().loadSceneNow(0);
    }
    engine::Object& label() { return *world.engine().findByName("coins", true); }
    std::string shown() { return label().getComponent<engine::Text>()->text; }

    void TearDown() override { game::coinSystem::currentNo_ofCoins = 0; }

    GameTestEngine world;
};

TEST_F(CountingNumber, CountsFromZeroToTheExactFigureOnRealTimeEachTimeItIsShown) {
    ASSERT_TRUE(load(R"(, "countTo": "coinSystem.currentNo_ofCoins", "seconds": 1)"));
    EXPECT_EQ(shown(), "scene text") << "nothing is written while hidden";
    for (const int figure : {777, -40}) {
        SCOPED_TRACE(figure);
        game::coinSystem::currentNo_ofCoins = figure;
        // The frames below still pass one sixtieth of a second each; with the scale at 0, only a
        // count on unscaled time can move.
        world.engine().setTimeScale(0);  // the win screen stops game time
        label().setActive(true);
        EXPECT_EQ(shown(), "0");
        // 30 frames are half of the one-second count; the 31 after them end one frame past it, so
        // rounding of the frame times cannot leave the count short.
        world.frames(30);
        const int halfway = std::stoi(shown());
        EXPECT_GT(std::abs(halfway), std::abs(figure) / 2) << "quick at first";
        EXPECT_LT(std::abs(halfway), std::abs(figure));
        world.frames(31);
        EXPECT_EQ(shown(), std::to_string(figure));
        world.frames(60);
        EXPECT_EQ(shown(), std::to_string(figure));
        EXPECT_EQ(game::coinSystem::currentNo_ofCoins, figure) << "the figure itself is left alone";
        label().setActive(false);
    }
}

TEST_F(CountingNumber, ASceneNamingNoWholeNumberFigureOrNoTimeIsRefused) {
    struct Case {
        const char* fields;
        const char* problem;
    };
    for (const Case c : {Case{R"(, "countTo": "coinSystem.noSuchField")", "countTo \"coinSystem.noSuchField\""},
                         Case{R"(, "countTo": "coinSystem.TotalTime")", "not a class-level whole-number field"},
                         Case{R"(, "countTo": "coinSystem.currentNo_ofCoins", "seconds": 0)", "seconds must be above 0"}}) {
        SCOPED_TRACE(c.fields);
        // Emptied so that back() below is this case's own message.
        world.errors.clear();
        EXPECT_FALSE(load(c.fields));
        ASSERT_FALSE(world.errors.empty());
        EXPECT_NE(world.errors.back().find(c.problem), std::string::npos) << world.errors.back();
        EXPECT_NE(world.errors.back().find("count.json"), std::string::npos) << "the file is named";
    }
}

}  // namespace
