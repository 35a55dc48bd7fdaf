#include "tools/velostra-sim/ScriptValues.hpp"

#include <gtest/gtest.h>

namespace {

// A value that went NaN must fail any range, however wide; the game's fields no longer take one
// from a script, so this is checked on the comparison itself.
TEST(ScriptValuesTest, ANaNIsInNoRange) {
    EXPECT_FALSE(sim::valueBetween("nan", "-inf", "inf"));
    EXPECT_FALSE(sim::valueBetween("1 nan 3", "0 -inf 0", "9 inf 9"));
    EXPECT_FALSE(sim::valueBetween("1", "nan", "nan"));
    EXPECT_TRUE(sim::valueBetween("1 2 3", "0 -inf 0", "9 inf 9"));
}

}  // namespace
