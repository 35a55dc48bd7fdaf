// The preferences store in processes of its own: killed in the middle of saves, raced by other
// instances, and pointed at files that block or never end.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "engine/Preferences.hpp"
#include "engine/TemporaryFolder.hpp"
#include "tests/engine/ChildProcess.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using enginetest::ChildProcess;
using engine::Preferences;

constexpr auto patience = 30s;  // far more than any of these runs needs, even under sanitizers

std::string readText(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

/// What one save of the probe wrote: every entry of "generation values" alike, and one more than
/// "generation" or equal to it (the array is set first).
struct Saved {
    int generation = 0;
};

/// The generation in a saved file, or why the file is not one whole save.
std::optional<std::string> readSaved(const fs::path& file, Saved& saved) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(readText(file));
        const int generation = document.at("ints").at("generation").get<int>();
        const auto& values = document.at("floatArrays").at("generation values");
        if (values.size() != 64) return "holds " + std::to_string(values.size()) + " generation values";
        const float first = values[0].get<float>();
        for (const auto& value : values) {
            if (value.get<float>() != first) return "holds generation values of two saves";
        }
        if (first != static_cast<float>(generation) && first != static_cast<float>(generation + 1)) {
            return "holds generation " + std::to_string(generation) + " beside values of " + std::to_string(first);
        }
        saved.generation = generation;
        return std::nullopt;
    } catch (const std::exception& error) {
        return std::string("is not whole: ") + error.what();
    }
}

// The kills test the order of the steps of a save, not the disk: in a folder in memory a save takes
// microseconds instead of the disk's flushes, so a thousand kills land all over its steps in seconds.
fs::path memoryBackedFolder() {
    std::error_code error;
    if (fs::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return fs::temp_directory_path();
}

class PreferencesProcessTest : public testing::Test {
protected:
    fs::path file() const { return folder_.path() / "preferences.json"; }
    fs::path output(const std::string& name) const { return folder_.path() / (name + ".out"); }

    std::unique_ptr<ChildProcess> probe(const std::string& saves, const fs::path& output = "/dev/null") const {
        return std::make_unique<ChildProcess>(std::vector<std::string>{PREFERENCES_PROBE, file().string(), saves},
                                              output);
    }

    /// Runs the probe to its end; its exit status.
    std::optional<int> runProbe(const std::string& saves, const fs::path& output = "/dev/null") const {
        return probe(saves, output)->waitFor(patience);
    }

    std::size_t filesEndingWith(std::string_view ending) const {
        std::size_t count = 0;
        for (const auto& entry : fs::directory_iterator(folder_.path())) {
            if (entry.path().filename().string().find(ending) != std::string::npos) ++count;
        }
        return count;
    }

    std::string listing() const {
        std::string names;
        for (const auto& entry : fs::directory_iterator(folder_.path())) names += entry.path().filename().string() + " ";
        return names;
    }

    engine::TemporaryFolder folder_{"velostra-preferences-processes", memoryBackedFolder()};
};

TEST_F(PreferencesProcessTest, KilledAtRandomPointsItAlwaysLeavesAWholeFileOfTheOldOrTheNewValues) {
    constexpr int kills = 1000;
    // Two saves, so that the backup too holds both keys.
    ASSERT_EQ(runProbe("2"), 0);
    const auto startedAt = std::chrono::steady_clock::now();
    ASSERT_EQ(runProbe("0"), 0);
    const auto startUp = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - startedAt);
    // From its very start, through opening the file, into a few saves.
    std::uniform_int_distribution<long> delay(0, startUp.count() + 3000);
    std::mt19937 random(16);

    Saved before;
    ASSERT_EQ(readSaved(file(), before), std::nullopt);
    int killedMidSave = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const long after = delay(random);
        const auto writer = probe("-1");
        std::this_thread::sleep_for(std::chrono::microseconds(after));
        writer->kill();

        Saved now;
        const std::string when = "kill " + std::to_string(kill) + ", " + std::to_string(after) + " µs after the start";
        const auto problem = readSaved(file(), now);
        ASSERT_EQ(problem, std::nullopt) << "the file, at " << when;
        ASSERT_GE(now.generation, before.generation) << "an older save came back, at " << when;
        Saved backup;
        if (fs::exists(Preferences::backupPathFor(file()))) {
            ASSERT_EQ(readSaved(Preferences::backupPathFor(file()), backup), std::nullopt) << "the backup, at " << when;
        }
        ASSERT_EQ(filesEndingWith(".corrupt-"), 0u) << "a file was set aside, at " << when;
        if (filesEndingWith(".saving-") > 0) ++killedMidSave;
        before = now;
    }
    // Else the kills missed the saves, and this proved nothing.
    EXPECT_GT(killedMidSave, kills / 10);
    EXPECT_GT(before.generation, kills / 10);

    ASSERT_EQ(runProbe("1", output("last")), 0);
    EXPECT_EQ(readText(output("last")), "opened\n");
    EXPECT_EQ(filesEndingWith(".saving-"), 0u) << "unfinished saves are cleared at the next start: " << listing();
}

// Each used to write through one shared temporary file: readers found empty or torn files,
// writers failed to replace it, and only one writer's values survived.
TEST_F(PreferencesProcessTest, ThreeInstancesAtOnceLeaveOneWritingAndTheOthersSaySoAndExit) {
    ASSERT_EQ(runProbe("1"), 0);
    std::vector<std::unique_ptr<ChildProcess>> writers;
    for (int writer = 0; writer < 3; ++writer) writers.push_back(probe("-1", output(std::to_string(writer))));

    const auto deadline = std::chrono::steady_clock::now() + patience;
    Saved before;
    int reads = 0;
    auto ended = [&writers] {
        return std::count_if(writers.begin(), writers.end(), [](const auto& writer) { return writer->exitStatus(); });
    };
    // Until the two that lose have ended and the one left has saved a good many times.
    while ((ended() < 2 || reads < 500 || before.generation < 50) && std::chrono::steady_clock::now() < deadline) {
        Saved now;
        ASSERT_EQ(readSaved(file(), now), std::nullopt) << "read " << reads;
        ASSERT_GE(now.generation, before.generation) << "read " << reads;
        before = now;
        ++reads;
    }

    std::vector<int> refused;
    for (std::size_t writer = 0; writer < writers.size(); ++writer) {
        const std::string printed = readText(output(std::to_string(writer)));
        if (writers[writer]->exitStatus() == 3) {
            refused.push_back(static_cast<int>(writer));
            EXPECT_NE(printed.find(file().string() + " is in use by another running game"), std::string::npos) << printed;
        } else {
            EXPECT_EQ(writers[writer]->exitStatus(), std::nullopt) << "writer " << writer << " ended: " << printed;
            EXPECT_EQ(printed, "opened\n") << "writer " << writer;
        }
        writers[writer]->kill();
    }
    EXPECT_EQ(refused.size(), 2u);
    EXPECT_GE(before.generation, 50) << "the one left hardly saved";
    Saved last;
    EXPECT_EQ(readSaved(file(), last), std::nullopt);
}

struct UnreadableKind {
    const char* name;
    void (*make)(const fs::path& file);
    const char* whatIsWrong;
    bool (*isTheOriginal)(const fs::path& aside);
};

void PrintTo(const UnreadableKind& kind, std::ostream* stream) { *stream << kind.name; }

class PreferencesUnreadableKindTest : public PreferencesProcessTest,
                                      public testing::WithParamInterface<UnreadableKind> {};

// Opening used to block forever on a FIFO and to read /dev/zero until memory ran out.
TEST_P(PreferencesUnreadableKindTest, IsMovedAsideWithoutBlockingOrRunningAwayAndTheGameStarts) {
    const UnreadableKind& kind = GetParam();
    kind.make(file());

    const auto status = ChildProcess({PREFERENCES_PROBE, "--memory-limit", "512", file().string(), "1"}, output("open"))
                            .waitFor(patience);

    const std::string printed = readText(output("open"));
    ASSERT_EQ(status, 0) << printed;
    EXPECT_NE(printed.find(kind.whatIsWrong), std::string::npos) << printed;
    EXPECT_NE(printed.find("moved it aside to " + file().string() + ".corrupt-1; starting with defaults"),
              std::string::npos)
        << printed;
    EXPECT_TRUE(kind.isTheOriginal(file().string() + ".corrupt-1"));
    Saved saved;
    EXPECT_EQ(readSaved(file(), saved), std::nullopt);
}

bool isFifo(const fs::path& path) { return fs::is_fifo(fs::symlink_status(path)); }
bool linksToDevZero(const fs::path& path) { return fs::is_symlink(path) && fs::read_symlink(path) == "/dev/zero"; }

INSTANTIATE_TEST_SUITE_P(
    Preferences, PreferencesUnreadableKindTest,
    testing::Values(UnreadableKind{"Fifo", [](const fs::path& file) { ::mkfifo(file.c_str(), 0644); },
                                   "a FIFO, not a regular file", isFifo},
                    UnreadableKind{"LinkToDevZero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
                                   "a device, not a regular file", linksToDevZero}),
    [](const testing::TestParamInfo<UnreadableKind>& info) { return std::string(info.param.name); });

}  // namespace
