/*
 * Checks the functions that judge option values: each returns an empty string for an accepted
 * value, else the text saying what is wrong with it. The tests cover a seed, a preferences file
 * and a plain file name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/OptionChecks.hpp"
#include "engine/TemporaryFolder.hpp"

namespace {

namespace fs = std::filesystem;

struct SeedCase {
    std::string text;
    bool accepted;
};

TEST(OptionChecks, ASeedIsADecimalNumberThatFitsSixtyFourBits) {
    // The limit is the largest unsigned 64-bit value, 2^64 - 1. A leading zero makes the text
    // longer but not the number, so it passes, while one more than the limit does not; signs, hex,
    // exponents and spaces are refused.
    const std::vector<SeedCase> cases = {
        {"0", true},
        {"1", true},
        {"18446744073709551615", true},
        {"018446744073709551615", true},
        {"18446744073709551616", false},
        {"99999999999999999999999", false},
        {"-1", false},
        {"+1", false},
        {"0x10", false},
        {"1e3", false},
        {" 1", false},
        {"", false},
    };
    for (const SeedCase& c : cases) {
        const std::string problem = engine::seedProblem(c.text);
        EXPECT_EQ(problem.empty(), c.accepted) << "\"" << c.text << "\": " << problem;
        if (!c.accepted) EXPECT_NE(problem.find("18446744073709551615"), std::string::npos) << problem;
    }
}

TEST(OptionChecks, APreferencesFileIsNamedAndIsAFileOrNothingYet) {
    const engine::TemporaryFolder folder("velostra-options");
    const fs::path existing = folder.path() / "preferences.json";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is asked about.
    std::ofstream(existing) << "{}";
    const fs::path missing = folder.path() / "new" / "preferences.json";

    EXPECT_EQ(engine::preferencesFileProblem(existing.string()), "");
    EXPECT_EQ(engine::preferencesFileProblem(missing.string()), "") << "made at the first save";
    EXPECT_EQ(engine::preferencesFileProblem(folder.path().string()),
              folder.path().string() + " is a folder, not a preferences file");
    EXPECT_EQ(engine::preferencesFileProblem("/dev/null"), "/dev/null is not a regular file, not a preferences file");
    EXPECT_EQ(engine::preferencesFileProblem(""), "the file name is empty");
    EXPECT_TRUE(fs::is_directory(folder.path()));
}

TEST(OptionChecks, AFileNameIsNotEmpty) {
    EXPECT_EQ(engine::fileNameProblem(""), "the file name is empty");
    EXPECT_EQ(engine::fileNameProblem("match.replay"), "");
}

}  // namespace
