/*
 * Exercises a store of ints and float arrays, kept as a JSON file, against real files in a
 * temporary folder. A test sets values through one store, then reads them back through a second
 * store opened on a copy, because the first still holds the file. The log's error lines are
 * collected in a list, so tests can check how many problems were reported and which files they
 * name. Parameterised suites cover corrupt files, single bad values, symbolic links and the
 * default location. Tests that reopen the same path must first let go of the earlier store, by
 * scope, `reset()` or the end of a temporary.
 */
#include "engine/Preferences.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <unistd.h>

#include "engine/TemporaryFolder.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::Preferences;

// The stream is a temporary, destroyed at the end of the statement, so the text is flushed and the
// file closed before a store opens it. Binary mode writes the bytes unchanged. A failed open is
// silent: nothing is written.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Gives an empty string when the file cannot be opened, so comparing with non-empty text also
// proves that the file was there and readable.
std::string readText(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Root passes permission checks that stop other users, so tests that provoke failures by taking
// permissions away skip themselves when this is true.
bool runningAsRoot() { return ::geteuid() == 0; }

// NaN payloads need not survive; every other float must come back bit for bit.
void expectSameFloats(const std::vector<float>& actual, const std::vector<float>& expected) {
    // A failed ASSERT leaves this helper, not the test that called it. It is needed before the
    // loop, which indexes `actual` by the size of `expected`.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        if (std::isnan(expected[index])) {
            EXPECT_TRUE(std::isnan(actual[index])) << "at " << index;
        } else {
            // Comparing the bits tells -0.0 (0x80000000) from 0.0 (0x00000000), which `==` on
            // floats calls equal.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(actual[index]), std::bit_cast<std::uint32_t>(expected[index]))
                << "at " << index << ": expected " << expected[index] << ", read " << actual[index];
        }
    }
}

/// A fresh folder per test and a log whose lines the test can read.
class PreferencesTest : public testing::Test {
protected:
    // Keeps a copy of the text, since a `string_view` does not own what it points to. Lines of
    // other levels are dropped, so `errors_.empty()` means that no error was logged, not that
    // nothing was.
    void SetUp() override {
        log_.setSink([this](Log::Level level, std::string_view text) {
            if (level == Log::Level::Error) errors_.emplace_back(text);
        });
    }

    // Runs after the test body has ended and its local stores are gone, but before `folder_` is
    // destroyed. Permissions are added to those already there, and failures go to `ignored`, so
    // that cleaning up cannot throw.
    void TearDown() override {
        std::error_code ignored;
        // Tests may leave the folder read-only; it could not be removed then.
        for (const auto& entry : fs::recursive_directory_iterator(folder(), ignored)) {
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
        fs::permissions(folder(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }

    const fs::path& folder() const { return folder_.path(); }

    fs::path file() const { return folder() / "preferences.json"; }

    // Looks at the folder itself and not below it, so the folders made by `savedCopy()` do not
    // count. Directories match as well as files, which matters where a directory stood in the
    // file's place.
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder())) {
            if (entry.path().filename().string().starts_with("preferences.json.corrupt")) found.push_back(entry.path());
        }
        return found;
    }

    /// A store opened on a copy of `saved`: what is on disk, read while the store that wrote it still
    /// holds the file.
    std::unique_ptr<Preferences> savedCopy(const fs::path& saved) {
        // Counting up gives "copy-1", "copy-2" and so on, so one test can take several snapshots.
        // The folder holds nothing but the copied file: no backup lies beside it that could stand
        // in for a file that was badly saved.
        const fs::path copyFolder = folder() / ("copy-" + std::to_string(++copies_));
        fs::create_directory(copyFolder);
        const fs::path copy = copyFolder / "preferences.json";
        // With no saved file the store opens on an empty folder and gives defaults, so a test
        // expecting a value fails on that value rather than on an exception from the copy.
        if (fs::exists(saved)) fs::copy_file(saved, copy);
        // Shares the fixture's log, so a copy that cannot be read adds to `errors_` and fails the
        // checks made on it afterwards.
        return std::make_unique<Preferences>(copy, log_);
    }
    std::unique_ptr<Preferences> savedCopy() { return savedCopy(file()); }

    // The prefix comes back with its folder, while the loop compares bare file names, hence the
    // `filename()` first.
    bool unfinishedSaveLeft() const {
        const std::string prefix = fs::path(Preferences::temporaryPrefixFor(file())).filename().string();
        for (const auto& entry : fs::directory_iterator(folder())) {
            if (entry.path().filename().string().starts_with(prefix)) return true;
        }
        return false;
    }

    // Declared first and so destroyed last, after the log and the collected errors.
    engine::TemporaryFolder folder_{"velostra-preferences"};
    int copies_ = 0;
    Log log_;
    // Grows over the whole test, through every store that shares `log_`. Tests with a second phase
    // clear it in between, so that the later check sees new errors only.
    std::vector<std::string> errors_;
};

// `written` is still open when the copy is taken, so a store that saved only on destruction would
// fail here. The keys cover spaces, brackets and letters beyond ASCII, and the values reach both
// ends of int.
TEST_F(PreferencesTest, ValuesAreOnDiskAsSoonAsTheyAreSet) {
    const std::vector<std::pair<std::string, int>> ints = {
        {"Currency", 500},
        {"SelectedPlayerCarIndex", 0},
        {"level 1 complete", 1},
        {"PlayerCar1(Clone)Owned", 1},
        {"Bästa tid på bana 車", -7},
        {"lowest", std::numeric_limits<int>::min()},
        {"highest", std::numeric_limits<int>::max()},
    };
    // Values that a text format easily loses: fractions that need enough digits, the sign of zero,
    // the smallest denormal, and the infinities and NaN, for which JSON has no number.
    const std::vector<float> colour = {
        0.1f, 1.0f / 3.0f, -0.0f, 1.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
    };

    Preferences written(file(), log_);
    for (const auto& [key, value] : ints) written.setInt(key, value);
    written.setFloatArray("PlayerCar1(Clone) Colour", colour);
    written.setFloatArray("empty", {});

    const auto read = savedCopy();
    // The default 12345 is none of the values above, so a missing key cannot pass for a saved one,
    // not even for the saved 0.
    for (const auto& [key, value] : ints) EXPECT_EQ(read->getInt(key, 12345), value) << key;
    expectSameFloats(read->getFloatArray("PlayerCar1(Clone) Colour"), colour);
    // `getFloatArray` gives an empty array for a missing key too; `hasKey` is what shows that the
    // empty array was saved.
    EXPECT_TRUE(read->hasKey("empty"));
    // Google Test evaluates the streamed message only when the check fails, and then the list has
    // a first element. Calling `front()` here with no errors would otherwise be undefined.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// Reading a missing key must not create it, and opening must not create the file: it is still
// absent after all the reads.
TEST_F(PreferencesTest, MissingKeysGiveDefaultsAndOpeningWritesNothing) {
    const Preferences preferences(file(), log_);

    EXPECT_EQ(preferences.getInt("Currency"), 0);
    EXPECT_EQ(preferences.getInt("Currency", 250), 250);
    EXPECT_FALSE(preferences.hasKey("Currency"));
    EXPECT_TRUE(preferences.getFloatArray("Colour").empty());
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_TRUE(errors_.empty());
}

// Were both kinds kept under one key, the next open would reject the file as corrupt.
TEST_F(PreferencesTest, AKeyHoldsOnlyItsLatestKindOfValue) {
    const std::vector<float> colour = {0.5f, 0.25f, 1.0f};
    Preferences preferences(file(), log_);
    // Both orders are tried: "Colour" goes from array to int, "Paint" from int to array. The later
    // call must remove the other kind from the file.
    preferences.setFloatArray("Colour", colour);
    preferences.setInt("Colour", 3);
    preferences.setInt("Paint", 4);
    preferences.setFloatArray("Paint", colour);

    const auto reopened = savedCopy();
    EXPECT_EQ(reopened->getInt("Colour"), 3);
    EXPECT_TRUE(reopened->getFloatArray("Colour").empty());
    // The default -1 differs from the 4 set before, so getting it back shows that the int is gone
    // and not merely hidden by the array.
    EXPECT_EQ(reopened->getInt("Paint", -1), -1);
    expectSameFloats(reopened->getFloatArray("Paint"), colour);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// Takes a copy after each kind of deletion while the store stays open. The first copy must still
// have the other int, so deleting one key may not clear its neighbours.
TEST_F(PreferencesTest, DeletionsAreSaved) {
    Preferences preferences(file(), log_);
    preferences.setInt("Currency", 500);
    preferences.setInt("level 1 complete", 1);
    preferences.setFloatArray("Colour", std::vector<float>{1.0f});

    preferences.deleteKey("Currency");
    const auto afterDeleteKey = savedCopy();
    EXPECT_FALSE(afterDeleteKey->hasKey("Currency"));
    EXPECT_EQ(afterDeleteKey->getInt("level 1 complete"), 1);

    preferences.deleteAll();
    const auto afterDeleteAll = savedCopy();
    EXPECT_FALSE(afterDeleteAll->hasKey("level 1 complete"));
    EXPECT_FALSE(afterDeleteAll->hasKey("Colour"));
}

// -0 == 0, so a store that skips "unchanged" values by comparing them would never save this.
TEST_F(PreferencesTest, NegativeZeroOverZeroIsSaved) {
    Preferences preferences(file(), log_);
    preferences.setFloatArray("Colour", std::vector<float>{0.0f});
    preferences.setFloatArray("Colour", std::vector<float>{-0.0f});

    // Passes only because the helper compares bits; with `==` a file still holding 0.0 would look
    // right.
    expectSameFloats(savedCopy()->getFloatArray("Colour"), {-0.0f});
}

TEST_F(PreferencesTest, LeftoverFromACrashedSaveDoesNotDisturbTheStore) {
    // The temporary store lets go of the file at the semicolon, which the second store below needs
    // in order to open it.
    Preferences(file(), log_).setInt("Currency", 500);
    const fs::path leftover = Preferences::temporaryPrefixFor(file()) + "crashed";
    // Cut off inside a key, as a save stopped halfway would leave it. Parsing it would log an
    // error, and the test expects none.
    writeText(leftover, "{\"version\":1,\"ints\":{\"Curr");

    Preferences reopened(file(), log_);
    EXPECT_EQ(reopened.getInt("Currency"), 500);
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_TRUE(errors_.empty()) << errors_.front();

    reopened.setInt("Currency", 600);
    EXPECT_EQ(savedCopy()->getInt("Currency"), 600);
}

// The rename never happened, so that save never took place, however complete the leftover looks.
TEST_F(PreferencesTest, LeftoverFromACrashedFirstSaveIsNotReadAsTheStore) {
    // There is no real file here, only a complete and valid leftover. Opening must delete it
    // without taking the 999 from it.
    const fs::path leftover = Preferences::temporaryPrefixFor(file()) + "crashed";
    writeText(leftover, "{\"version\":1,\"ints\":{\"Currency\":999}}");

    const Preferences preferences(file(), log_);
    EXPECT_FALSE(preferences.hasKey("Currency"));
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// `name` becomes part of the test's name, so it may hold only letters, digits and underscores.
// `whatIsWrong` is looked for as a substring, so it need not be the full message.
struct CorruptCase {
    const char* name;
    std::string content;
    const char* whatIsWrong;  // expected in the logged error
};

// Google Test calls this to describe the parameter. Without it the struct would be printed as raw
// bytes.
void PrintTo(const CorruptCase& corrupt, std::ostream* stream) { *stream << corrupt.name; }

// Makes the inside of a JSON array: `zeros(3)` gives "0,0,0", so a count of n takes 2n - 1 bytes.
// A count of 0 still gives "0".
std::string zeros(std::size_t count) {
    std::string list = "0";
    for (std::size_t index = 1; index < count; ++index) list += ",0";
    return list;
}

// `WithParamInterface` adds the parameter alone. `TestWithParam` would bring in a second
// `testing::Test` beside the one from `PreferencesTest`.
class PreferencesCorruptFileTest : public PreferencesTest, public testing::WithParamInterface<CorruptCase> {};

TEST_P(PreferencesCorruptFileTest, IsMovedAsideAndReportedAndTheStoreStartsEmpty) {
    const CorruptCase& corrupt = GetParam();
    writeText(file(), corrupt.content);

    Preferences preferences(file(), log_);

    EXPECT_FALSE(preferences.hasKey("Currency"));
    // Exactly one error must carry everything: the file's path, what is wrong and where the file
    // went. ASSERT, since the lines below index the first error.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(file().string()), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find(corrupt.whatIsWrong), std::string::npos) << errors_[0];
    EXPECT_FALSE(fs::exists(file()));
    const std::vector<fs::path> aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // The set-aside file must match byte for byte, so that a player's data can still be recovered
    // by hand.
    EXPECT_EQ(readText(aside[0]), corrupt.content);
    EXPECT_NE(errors_[0].find(aside[0].string()), std::string::npos) << errors_[0];

    // Having moved the bad file away, the store must be able to save in its place without a
    // further error.
    preferences.setInt("Currency", 10);
    EXPECT_EQ(savedCopy()->getInt("Currency"), 10);
    EXPECT_EQ(errors_.size(), 1u);
}

// Size matters in the last two cases. "TooLarge" pads a valid document with as many spaces as the
// limit has bytes, so it is over by the document's own length. In "TooLargeToSaveAgain", a third
// of the limit in zeros takes about two thirds of it as "0," but about four thirds once written as
// "0.0,". "NotUtf8" is an ordinary string literal because a raw one would keep `\xff` as four
// characters.
INSTANTIATE_TEST_SUITE_P(
    Preferences, PreferencesCorruptFileTest,
    testing::Values(
        CorruptCase{"InvalidJson", R"({"version":1,"ints":{"Currency" 500}})", "parse error"},
        CorruptCase{"Truncated", R"({"version":1,"ints":{"Currency":500,"level 1 comp)", "parse error"},
        CorruptCase{"Empty", "", "parse error"},
        CorruptCase{"TrailingGarbage", R"({"version":1,"ints":{"Currency":500}}})", "parse error"},
        CorruptCase{"NotUtf8", "{\"version\":1,\"ints\":{\"Currency\":500,\"\xff\":1}}", "UTF-8"},
        CorruptCase{"TopLevelArray", R"([{"version":1}])", "top level"},
        CorruptCase{"MissingVersion", R"({"ints":{"Currency":500}})", "version"},
        CorruptCase{"UnknownVersion", R"({"version":2,"ints":{"Currency":500}})", "version"},
        CorruptCase{"IntsNotAnObject", R"({"version":1,"ints":[500]})", "ints"},
        CorruptCase{"FloatArraysNotAnObject", R"({"version":1,"ints":{"Currency":500},"floatArrays":7})",
                    "floatArrays"},
        // Reading it whole used to overflow the stack, at every start.
        CorruptCase{"NestedTooDeep",
                    R"({"version":1,"ints":{"Currency":500},"floatArrays":{"Colour":)" + std::string(100000, '[') +
                        std::string(100000, ']') + "}}",
                    "nested deeper than 16 arrays and objects"},
        CorruptCase{"TooLarge", R"({"version":1,"ints":{"Currency":500}})" + std::string(Preferences::maxFileBytes, ' '),
                    "larger than the 4 MiB"},
        // Within the limit as read, but each 0 is saved as 0.0: it could never be saved again.
        CorruptCase{"TooLargeToSaveAgain", R"({"version":1,"ints":{"Currency":500},"floatArrays":{"Colour":[)" +
                                               zeros(Preferences::maxFileBytes / 3) + "]}}",
                    "written back they would make a file larger than the 4 MiB"}),
    [](const testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

// Saves used to be indented: a file written compactly by another tool, read at 3.2 MB, was never
// saved again.
TEST_F(PreferencesTest, AFileNearTheLimitThatIsReadIsSavedAgain) {
    // Short entries make layout costly: 3.2 MB of them is about 276,000 keys, so just a newline
    // and four spaces for each would add some 1.4 MB and pass 4 MiB.
    std::string text = R"({"version":1,"ints":{)";
    int keys = 0;
    while (text.size() < 3'200'000) text += "\"k" + std::to_string(keys++) + "\":1,";
    // The loop leaves a trailing comma, which JSON does not allow before a closing brace, so a
    // last entry without one ends the object.
    text += R"("Currency":500}})";
    writeText(file(), text);

    Preferences preferences(file(), log_);
    preferences.setInt("Currency", 501);

    EXPECT_TRUE(errors_.empty()) << errors_.front();
    const auto saved = savedCopy();
    EXPECT_EQ(saved->getInt("Currency"), 501);
    EXPECT_EQ(saved->getInt("k0"), 1);
    // `keys` was raised after its last use, so the last key written is `keys - 1`. Checking both
    // ends shows that the entries were not cut short.
    EXPECT_EQ(saved->getInt("k" + std::to_string(keys - 1)), 1);
    // A larger file would be refused as corrupt at the next open.
    EXPECT_LE(fs::file_size(file()), Preferences::maxFileBytes);
}

// Both files are set aside from the same path, so the store must pick a name not yet taken. The
// contents go into a multiset because a folder is listed in no particular order.
TEST_F(PreferencesTest, SecondCorruptFileDoesNotReplaceTheFirstSetAside) {
    writeText(file(), "first broken save");
    Preferences(file(), log_);
    writeText(file(), "second broken save");
    Preferences(file(), log_);

    std::multiset<std::string> contents;
    for (const fs::path& aside : asideFiles()) contents.insert(readText(aside));
    EXPECT_EQ(contents, (std::multiset<std::string>{"first broken save", "second broken save"}));
}

// `badInts` follows a comma in the text and must therefore hold an entry, whereas `badFloatArrays`
// brings its own leading comma and may be empty. `currency` is empty when the key must be gone.
struct BadValueCase {
    const char* name;
    const char* badInts;         // extra entries of "ints"
    const char* badFloatArrays;  // extra entries of "floatArrays"
    const char* where;           // expected in the logged error
    std::optional<int> currency; // what survives under "Currency"
};

void PrintTo(const BadValueCase& bad, std::ostream* stream) { *stream << bad.name; }

class PreferencesBadValueTest : public PreferencesTest, public testing::WithParamInterface<BadValueCase> {
protected:
    // Puts the case's entries among good ones. "TextInFloatArray" ends in
    // `"Currency":500},"floatArrays":{"Colour":[0.5],"Paint":["red"]}}`: valid JSON with one value
    // of the wrong type.
    static std::string content(const BadValueCase& bad) {
        return std::string(R"({"version":1,"ints":{"level 1 complete":1,"PlayerCar1(Clone)Owned":1,)") + bad.badInts +
               R"(},"floatArrays":{"Colour":[0.5])" + bad.badFloatArrays + "}}";
    }
    static void expectTheGoodValues(const Preferences& preferences, const BadValueCase& bad) {
        EXPECT_EQ(preferences.getInt("level 1 complete"), 1);
        EXPECT_EQ(preferences.getInt("PlayerCar1(Clone)Owned"), 1);
        expectSameFloats(preferences.getFloatArray("Colour"), {0.5f});
        // Goes through an optional so that a lost key differs from one that holds 0, which
        // `getInt` alone cannot tell apart.
        EXPECT_EQ(preferences.hasKey("Currency") ? std::optional(preferences.getInt("Currency")) : std::nullopt,
                  bad.currency);
    }
};

// One wrong value used to set the whole file aside, and every car, level and coin with it.
TEST_P(PreferencesBadValueTest, LosesOnlyThatValueAndTheFileAsItWasIsKeptAside) {
    const BadValueCase& bad = GetParam();
    const std::string original = content(bad);
    writeText(file(), original);

    {
        // Nothing is set on this store, so whatever changes on disk is done by opening it. The
        // block ends its hold on the file before the reopening below.
        const Preferences preferences(file(), log_);
        expectTheGoodValues(preferences, bad);
    }

    // Two errors in a fixed order: first the place of the bad value, after the file's path, then
    // where the untouched original is kept.
    ASSERT_EQ(errors_.size(), 2u);
    EXPECT_NE(errors_[0].find(file().string() + ": " + bad.where), std::string::npos) << errors_[0];
    const std::vector<fs::path> aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readText(aside[0]), original);
    EXPECT_NE(errors_[1].find(aside[0].string()), std::string::npos) << errors_[1];
    // The good values are saved at once, so the next start still has them.
    errors_.clear();
    // Opening again without an error shows that the bad value is no longer in the file; otherwise
    // it would be reported at each start.
    expectTheGoodValues(Preferences(file(), log_), bad);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// The two out-of-range ints lie one step beyond what 32 bits hold, 2147483647 and -2147483648.
// 1e300 fits a double but not a float, whose largest value is about 3.4e38, and the error must
// name its index, 1. For a key of both kinds the int survives and the array is reported.
INSTANTIATE_TEST_SUITE_P(
    Preferences, PreferencesBadValueTest,
    testing::Values(
        BadValueCase{"TextForInt", R"("Currency":"100")", "", R"(ints."Currency")", std::nullopt},
        BadValueCase{"FractionForInt", R"("Currency":500.5)", "", R"(ints."Currency")", std::nullopt},
        BadValueCase{"BooleanForInt", R"("Currency":true)", "", R"(ints."Currency")", std::nullopt},
        BadValueCase{"IntAbove32Bits", R"("Currency":2147483648)", "", R"(ints."Currency")", std::nullopt},
        BadValueCase{"IntBelow32Bits", R"("Currency":-2147483649)", "", R"(ints."Currency")", std::nullopt},
        BadValueCase{"FloatArrayNotAnArray", R"("Currency":500)", R"(,"Paint":0.5)", R"(floatArrays."Paint")", 500},
        BadValueCase{"TextInFloatArray", R"("Currency":500)", R"(,"Paint":["red"])", R"(floatArrays."Paint"[0])", 500},
        BadValueCase{"FloatOutOfRange", R"("Currency":500)", R"(,"Paint":[0.5,1e300])", R"(floatArrays."Paint"[1])",
                     500},
        BadValueCase{"KeyOfBothKinds", R"("Currency":500)", R"(,"Currency":[0.5])", R"(floatArrays."Currency")",
                     500}),
    [](const testing::TestParamInfo<BadValueCase>& info) { return std::string(info.param.name); });

// The backup trails the file by one save: the file goes from 100 to 200 to 300 while the backup
// goes from 100 to 200. After the first save it must equal the original text exactly, not a
// rewritten form of it.
TEST_F(PreferencesTest, EachSaveKeepsTheFileBeforeItAsTheBackup) {
    const std::string firstStart = R"({"version":1,"ints":{"Currency":100}})";
    writeText(file(), firstStart);
    {
        Preferences preferences(file(), log_);
        preferences.setInt("Currency", 200);
        EXPECT_EQ(readText(Preferences::backupPathFor(file())), firstStart);
        preferences.setInt("Currency", 300);
    }
    EXPECT_EQ(savedCopy(Preferences::backupPathFor(file()))->getInt("Currency"), 200);
    EXPECT_EQ(savedCopy()->getInt("Currency"), 300);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// The second `setInt` leaves a backup with "Currency" alone. Finding 100 there but no "level 1
// complete" therefore proves that the values came from the backup and not from the broken file.
TEST_F(PreferencesTest, FileThatCannotBeReadGivesWayToTheBackup) {
    {
        Preferences preferences(file(), log_);
        preferences.setInt("Currency", 100);
        preferences.setInt("level 1 complete", 1);
    }
    writeText(file(), "torn by a failing disk");

    {
        const Preferences preferences(file(), log_);
        EXPECT_EQ(preferences.getInt("Currency"), 100);
        EXPECT_FALSE(preferences.hasKey("level 1 complete"));
    }

    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(Preferences::backupPathFor(file()).string()), std::string::npos) << errors_[0];
    const std::vector<fs::path> aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readText(aside[0]), "torn by a failing disk");
    // Restored at once: the next start finds it without the backup's help.
    errors_.clear();
    EXPECT_EQ(Preferences(file(), log_).getInt("Currency"), 100);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(PreferencesTest, UnusableBackupIsKeptAsideTooAndTheStoreStartsEmpty) {
    writeText(file(), "broken");
    writeText(Preferences::backupPathFor(file()), "broken backup");

    EXPECT_FALSE(Preferences(file(), log_).hasKey("Currency"));

    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("starting with defaults"), std::string::npos) << errors_[0];
    std::multiset<std::string> kept;
    // Searches for ".corrupt-" anywhere in the path, since `asideFiles()` finds only names that
    // begin with the main file's name and would depend on how the backup is called.
    for (const auto& entry : fs::directory_iterator(folder())) {
        if (entry.path().string().find(".corrupt-") != std::string::npos) kept.insert(readText(entry.path()));
    }
    EXPECT_EQ(kept, (std::multiset<std::string>{"broken", "broken backup"}));
}

// Both stores live in one process, so the check must not depend on a lock that belongs to the
// process: POSIX `fcntl` record locks would let the second store in. An optional holds the first
// so that it can be closed midway.
TEST_F(PreferencesTest, OnlyOneStoreAtATimeHasTheFile) {
    std::optional<Preferences> first(std::in_place, file(), log_);
    first->setInt("Currency", 100);

    try {
        // The constructor must throw. The `setInt` after it runs only if it does not, and would
        // then be followed by `FAIL()`.
        Preferences second(file(), log_);
        second.setInt("Currency", 5);
        FAIL() << "a second store opened the file";
    } catch (const engine::PreferencesInUse& inUse) {
        EXPECT_NE(std::string(inUse.what()).find(file().string() + " is in use by another running game"),
                  std::string::npos)
            << inUse.what();
    }
    EXPECT_EQ(savedCopy()->getInt("Currency"), 100);

    // Destroying the store is what frees the file for the next one.
    first.reset();
    EXPECT_EQ(Preferences(file(), log_).getInt("Currency"), 100);
}

// `makeLink` is a plain function pointer, so the lambdas given for it cannot capture anything; all
// they need arrives in the two paths.
struct LinkCase {
    const char* name;
    bool targetExists;
    /// Links `link` to `target`, in its own way.
    void (*makeLink)(const fs::path& link, const fs::path& target);
};

class PreferencesLinkTest : public PreferencesTest, public testing::WithParamInterface<LinkCase> {};

// A player (or a tool keeping dotfiles) may keep the file elsewhere behind a link: a save must
// write the file behind it, not put a file of its own in the link's place.
TEST_P(PreferencesLinkTest, SavesWriteThroughTheLinkToItsTarget) {
    // Link and target get separate folders, so that a file written on the wrong side shows up.
    const fs::path home = folder() / "home", saves = folder() / "saves";
    fs::create_directories(home);
    fs::create_directories(saves);
    const fs::path link = home / "preferences.json", target = saves / "real.json";
    if (GetParam().targetExists) Preferences(target, log_).setInt("Currency", 100);
    GetParam().makeLink(link, target);

    std::optional<Preferences> preferences(std::in_place, link, log_);
    EXPECT_EQ(preferences->getInt("Currency"), GetParam().targetExists ? 100 : 0);
    preferences->setInt("Currency", 7);
    // The lines below open the same file by both of its names, so this store has to let go of it
    // first.
    preferences.reset();

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Preferences(target, log_).getInt("Currency"), 7);
    EXPECT_EQ(Preferences(link, log_).getInt("Currency"), 7);
    // The link must stay alone in its folder: a backup or temporary file belongs beside the
    // target. `symlink_status` looks at the entry itself, where `status` would follow the link and
    // see a regular file.
    for (const auto& entry : fs::directory_iterator(home)) {
        EXPECT_TRUE(fs::is_symlink(entry.symlink_status())) << entry.path() << " beside the link";
    }
    // Only an existing target has an earlier version to back up, the one holding 100.
    if (GetParam().targetExists) EXPECT_EQ(Preferences(Preferences::backupPathFor(target), log_).getInt("Currency"), 100);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

INSTANTIATE_TEST_SUITE_P(
    Links, PreferencesLinkTest,
    testing::Values(
        LinkCase{"Absolute", true, [](const fs::path& link, const fs::path& target) { fs::create_symlink(target, link); }},
        LinkCase{"Relative", true,
                 [](const fs::path& link, const fs::path& target) {
                     // A relative link is resolved from the folder it lies in, not from the
                     // working directory, so "../saves/real.json" starts at "home".
                     fs::create_symlink(fs::path("..") / "saves" / target.filename(), link);
                 }},
        LinkCase{"ThroughASecondLink", true,
                 [](const fs::path& link, const fs::path& target) {
                     // The middle link goes in the test's own folder, outside "home". The chain
                     // runs from home/preferences.json through middle.json to saves/real.json, so
                     // following a single link is not enough.
                     const fs::path middle = link.parent_path().parent_path() / "middle.json";
                     fs::create_symlink(target, middle);
                     fs::create_symlink(middle, link);
                 }},
        LinkCase{"ToAFileNotThereYet", false,
                 [](const fs::path& link, const fs::path& target) { fs::create_symlink(target, link); }}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, UnreadableFileIsMovedAsideAndReported) {
    // A directory under the file's name cannot be read as a file even by root, so this test needs
    // no skip. The file inside shows that the directory was moved whole.
    fs::create_directory(file());
    writeText(file() / "inside.txt", "kept");

    Preferences preferences(file(), log_);

    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(file().string()), std::string::npos) << errors_[0];
    const std::vector<fs::path> aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readText(aside[0] / "inside.txt"), "kept");
    preferences.setInt("Currency", 10);
    EXPECT_EQ(savedCopy()->getInt("Currency"), 10);
}

// Renaming needs write permission on the folder, so without it the file can be neither read nor
// moved away. The store must then work from memory: the new value is readable, yet the file keeps
// its old text.
TEST_F(PreferencesTest, UnreadableFileThatCannotBeMovedAsideIsNeverOverwritten) {
    if (runningAsRoot()) GTEST_SKIP() << "root reads and renames despite file permissions, so this cannot be set up";
    writeText(file(), "someone's save");
    fs::permissions(file(), fs::perms::none);
    fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec);

    Preferences preferences(file(), log_);
    preferences.setInt("Currency", 10);

    EXPECT_EQ(preferences.getInt("Currency"), 10);
    ASSERT_EQ(errors_.size(), 2u);
    EXPECT_NE(errors_[0].find(file().string()), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[1].find(file().string()), std::string::npos) << errors_[1];
    // The permissions have to come back before the file can be read to check it.
    fs::permissions(folder(), fs::perms::owner_all);
    fs::permissions(file(), fs::perms::owner_read);
    EXPECT_EQ(readText(file()), "someone's save");
}

// The first save succeeds, then the folder loses its write permission, so the second cannot create
// files in it. Memory must hold 900 while the disk still holds 500.
TEST_F(PreferencesTest, SaveIntoReadOnlyFolderLogsAndKeepsBothTheFileAndTheNewValue) {
    if (runningAsRoot()) GTEST_SKIP() << "root writes into read-only folders, so the save would not fail";
    Preferences preferences(file(), log_);
    preferences.setInt("Currency", 500);
    fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec);

    EXPECT_NO_THROW(preferences.setInt("Currency", 900));

    EXPECT_EQ(preferences.getInt("Currency"), 900);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(file().string()), std::string::npos) << errors_[0];
    // `savedCopy()` makes a folder inside this one, so writing must be allowed again before it is
    // called.
    fs::permissions(folder(), fs::perms::owner_all);
    EXPECT_FALSE(unfinishedSaveLeft());
    EXPECT_EQ(savedCopy()->getInt("Currency"), 500);
}

TEST_F(PreferencesTest, FailedSaveKeepsValuesUntilALaterSaveSucceeds) {
    // An ordinary file takes the place of the parent folder, which makes saving fail for root as
    // well.
    const fs::path blocker = folder() / "velostra";
    writeText(blocker, "a file where the folder should be");
    const fs::path blockedFile = blocker / "preferences.json";
    Preferences preferences(blockedFile, log_);

    EXPECT_NO_THROW(preferences.setInt("level 1 complete", 1));
    EXPECT_NO_THROW(preferences.setInt("Currency", 500));

    EXPECT_EQ(preferences.getInt("level 1 complete"), 1);
    EXPECT_EQ(preferences.getInt("Currency"), 500);
    ASSERT_EQ(errors_.size(), 2u);
    EXPECT_NE(errors_[0].find(blockedFile.string()), std::string::npos) << errors_[0];

    // Only the obstacle is removed; the store has to create the missing folder itself when it next
    // saves.
    fs::remove(blocker);
    // Unchanged, yet the earlier values are still unsaved, so this must save.
    preferences.setInt("Currency", 500);
    const auto reopened = savedCopy(blockedFile);
    EXPECT_EQ(reopened->getInt("level 1 complete"), 1);
    EXPECT_EQ(reopened->getInt("Currency"), 500);
    EXPECT_EQ(errors_.size(), 2u);
}

// JSON cannot hold such a key; storing it would make every later save fail.
TEST_F(PreferencesTest, KeyThatIsNotUtf8IsRefusedWithoutSpoilingLaterSaves) {
    Preferences preferences(file(), log_);
    // Both setters must refuse the key, with one error apiece. The count is still 2 after the
    // valid save below, so the bad key left nothing behind to spoil it.
    preferences.setInt("bad \xff key", 1);
    preferences.setFloatArray("bad \xff key", std::vector<float>{1.0f});

    EXPECT_FALSE(preferences.hasKey("bad \xff key"));
    EXPECT_EQ(errors_.size(), 2u);
    preferences.setInt("Currency", 5);
    EXPECT_EQ(savedCopy()->getInt("Currency"), 5);
    EXPECT_EQ(errors_.size(), 2u);
}

// An input of `nullopt` means that the variable is not set at all, as opposed to being set to some
// text.
struct DefaultPathCase {
    const char* name;
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
    std::optional<std::string> expected;  // none: the desktop's rules say nothing, as on a phone
};

void PrintTo(const DefaultPathCase& defaultPath, std::ostream* stream) { *stream << defaultPath.name; }

// Environment variables belong to the whole process, so the old values are put back after each
// case and do not leak into other tests. No store is opened here; only the path is worked out.
class PreferencesDefaultPathTest : public testing::TestWithParam<DefaultPathCase> {
protected:
    void SetUp() override {
        savedDataHome_ = read("XDG_DATA_HOME");
        savedHome_ = read("HOME");
    }
    void TearDown() override {
        restore("XDG_DATA_HOME", savedDataHome_);
        restore("HOME", savedHome_);
    }

    // Copies the text at once, because a later `setenv` or `unsetenv` may invalidate the pointer
    // from `getenv`.
    static std::optional<std::string> read(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    // An absent value unsets the variable rather than leaving it alone. The test body uses this
    // too, to set up its case; the 1 tells `setenv` to replace an existing value.
    static void restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    std::optional<std::string> savedDataHome_;
    std::optional<std::string> savedHome_;
};

TEST_P(PreferencesDefaultPathTest, FollowsTheXdgDataFolderElseTheHomeFolder) {
    restore("HOME", GetParam().home);
    restore("XDG_DATA_HOME", GetParam().dataHome);

    const auto expected = GetParam().expected;
    EXPECT_EQ(Preferences::defaultPath(), expected ? std::optional<fs::path>(*expected) : std::nullopt);
}

// An absolute data folder wins, with or without a home folder. A relative one is ignored and the
// path falls back to ".local/share" under the home folder, or to no path when there is no home
// folder either.
INSTANTIATE_TEST_SUITE_P(
    Preferences, PreferencesDefaultPathTest,
    testing::Values(DefaultPathCase{"DataHomeSet", "/data/home", "/home/player", "/data/home/velostra/preferences.json"},
                    DefaultPathCase{"DataHomeUnset", std::nullopt, "/home/player",
                                    "/home/player/.local/share/velostra/preferences.json"},
                    DefaultPathCase{"DataHomeEmpty", "", "/home/player", "/home/player/.local/share/velostra/preferences.json"},
                    DefaultPathCase{"DataHomeRelative", "relative/data", "/home/player",
                                    "/home/player/.local/share/velostra/preferences.json"},
                    DefaultPathCase{"DataHomeWithoutHome", "/data/home", std::nullopt,
                                    "/data/home/velostra/preferences.json"},
                    DefaultPathCase{"NeitherSet", std::nullopt, std::nullopt, std::nullopt},
                    DefaultPathCase{"HomeEmpty", std::nullopt, "", std::nullopt},
                    DefaultPathCase{"OnlyARelativeDataHome", "relative/data", std::nullopt, std::nullopt}),
    [](const testing::TestParamInfo<DefaultPathCase>& info) { return std::string(info.param.name); });

}  // namespace
