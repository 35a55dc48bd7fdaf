/*
 * Checks which of the ten level buttons are open for a given set of saved wins. A generated scene
 * starts with levels 2 to 10 locked; the tests store the win flags, start the scene and read every
 * button back together with its lock and child objects. A level opens when the flag of the level
 * before it is exactly 1, and level 1 is open in every case. With the reset switch on, each start
 * sets the nine flags to 0 instead.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "FrontendFixture.hpp"
#include "engine/ui/Button.hpp"

namespace {

using frontendtest::FrontendEngine;

/// A level slider in the locked look: buttons 2 to 10 not interactable, locks shown, children hidden.
std::string sliderScene(bool reset) {
    // Two strings grow side by side: the level objects, and the fields of the component that point
    // to them by path.
    std::string objects;
    std::string fields = R"("type": "levelLock_system", "reset": )" + std::string(reset ? "true" : "false");
    for (int n = 1; n <= 10; ++n) {
        const std::string level = "level " + std::to_string(n);
        // Each object starts with a comma and a space; the substr(2) at the end removes the pair
        // in front of the first one.
        objects += R"(, {"name": ")" + level + R"(", "components": [{"type": "Button", "interactable": )" +
                   (n == 1 ? "true" : "false") + "}]";
        fields += R"(, "button)" + std::to_string(n) + R"(": "slider/)" + level + R"(")";
        // Level 1 gets neither a lock nor a child, and no fields for them.
        if (n > 1) {
            objects += R"(, "children": [{"name": "lock"}, {"name": "child", "active": false}])";
            fields += R"(, "lock)" + std::to_string(n) + R"(": "slider/)" + level + R"(/lock")";
            fields += R"(, "child)" + std::to_string(n) + R"(": "slider/)" + level + R"(/child")";
        }
        objects += "}";
    }
    return R"({"objects": [{"name": "slider", "components": [{)" + fields + R"(}], "children": [)" +
           objects.substr(2) + "]}]}";
}

class LevelLock : public testing::Test {
protected:
    // The scene text becomes build index 0 of the engine, replacing the test menu.
    explicit LevelLock(bool reset = false) : game({sliderScene(reset)}) {}

    // Flags are stored before the scene starts, so that the component finds them. A level left out
    // of the map has no key at all, which is not the same as a stored 0.
    void start(const std::map<int, int>& flags) {
        for (const auto& [level, value] : flags) game.setPref("level " + std::to_string(level) + " complete", value);
        game.start();
        game.frames(1);
    }
    // Open means three things at once: button interactable, lock hidden, child shown. A mismatch
    // is recorded as a failure, and the button's state is still returned.
    bool unlocked(int level) {
        const std::string path = "slider/level " + std::to_string(level);
        const bool interactable = game.object(path).getComponent<engine::Button>()->interactable;
        // There are no lock or child objects to look up for level 1.
        if (level == 1) return interactable;
        const bool lockShown = game.object(path + "/lock").activeSelf();
        const bool childShown = game.object(path + "/child").activeSelf();
        EXPECT_EQ(interactable, childShown) << path;
        EXPECT_EQ(interactable, !lockShown) << path;
        return interactable;
    }
    std::set<int> unlockedLevels() {
        std::set<int> levels;
        for (int n = 1; n <= 10; ++n) {
            if (unlocked(n)) levels.insert(n);
        }
        return levels;
    }

    FrontendEngine game;
};

// A row pairs the stored flags, keyed by the level won, with the levels expected to be open.
struct LockCase {
    const char* name;
    std::map<int, int> flags;
    std::set<int> unlocked;
};
void PrintTo(const LockCase& lock, std::ostream* out) { *out << lock.name; }

// Adds parameters to the existing fixture, which leaves LevelLock itself usable without them.
class LevelLockFlags : public LevelLock, public testing::WithParamInterface<LockCase> {};

TEST_P(LevelLockFlags, UnlocksEachLevelWhosePredecessorWasWon) {
    start(GetParam().flags);
    EXPECT_EQ(unlockedLevels(), GetParam().unlocked);
}

// In EachLevelOnItsOwn, level 5 won opens 6 although 5 itself stays locked, so the rule looks one
// level back and no further. OnlyExactlyOne shows that 2 and -1 do not count as won.
INSTANTIATE_TEST_SUITE_P(
    Flags, LevelLockFlags,
    testing::Values(LockCase{"FreshInstall", {}, {1}},
                    LockCase{"EachLevelOnItsOwn", {{4, 0}, {5, 1}}, {1, 6}},
                    LockCase{"OnlyExactlyOne", {{1, 2}, {2, -1}, {3, 1}}, {1, 4}},
                    LockCase{"LevelNineUnlocksTen", {{9, 1}}, {1, 10}},
                    LockCase{"AllWon", {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}},
                             {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                    // Level 10 has no flag of its own.
                    LockCase{"NoTenthFlag", {{10, 1}}, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

class LevelLockReset : public LevelLock {
protected:
    // Only the scene differs: its component has the reset field set to true.
    LevelLockReset() : LevelLock(true) {}
};

TEST_F(LevelLockReset, RelocksEveryLevelAtEachStart) {
    start({{1, 1}, {2, 1}, {5, 1}, {9, 1}});
    EXPECT_EQ(unlockedLevels(), std::set<int>{1});
    for (int level = 1; level <= 9; ++level) {
        // Levels 3, 4, 6, 7 and 8 had no key before the start, so this shows that the reset writes
        // all nine flags and does not just clear the stored ones.
        EXPECT_TRUE(game.engine().preferences().hasKey("level " + std::to_string(level) + " complete"));
        EXPECT_EQ(game.pref("level " + std::to_string(level) + " complete"), 0);
    }
    // Without the reset this flag would open level 4 at the next start.
    game.setPref("level 3 complete", 1);  // a win in between
    game.start();
    game.frames(1);
    EXPECT_EQ(unlockedLevels(), std::set<int>{1});
}

}  // namespace
