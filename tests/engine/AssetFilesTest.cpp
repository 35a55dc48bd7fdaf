/*
 * Checks that assets read the same from a folder and from a zip archive, and that failures are
 * reported alike. The helpers write one map of names and contents to disk in either form, inside
 * the fixture's scratch folder; a test then builds an AssetFiles over one or more places and reads
 * through it. Further tests cover the order of places, a folder inside an archive, damaged data,
 * and an engine loading its scenes from an archive. A place has to be written before the
 * AssetFiles that reads it is used.
 */
#include "engine/AssetFiles.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/TemporaryFolder.hpp"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::StartsWith;

/// Files by their name inside a place; a name ending in '/' is a folder.
using Files = std::map<std::string, std::string>;

void writeFolder(const fs::path& root, const Files& files) {
    for (const auto& [name, text] : files) {
        if (name.ends_with('/')) {
            fs::create_directories(root / name);
            continue;
        }
        // A file's folders need no entry of their own in the map; they are made here, because
        // opening a stream for writing does not create them.
        fs::create_directories((root / name).parent_path());
        // The temporary stream is closed at the end of this statement, so the contents are on disk
        // before anything reads them. Binary mode keeps the bytes exactly as given.
        std::ofstream(root / name, std::ios::binary) << text;
    }
}

/// Stored, not compressed, so that a test can find an entry's bytes in the file and spoil them.
void writeArchive(const fs::path& file, const Files& files) {
    int error = 0;
    // Truncating drops whatever the file held, so a test may call this over an earlier file, even
    // one that is no archive.
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr) << "libzip error " << error;
    for (const auto& [name, text] : files) {
        // libzip adds the closing slash of a folder entry itself, so it is cut off here. For a
        // file, the last 0 given to zip_source_buffer means libzip neither copies nor frees the
        // text: the map must stay alive and unchanged until zip_close.
        const zip_int64_t index = name.ends_with('/')
                                      ? zip_dir_add(archive, name.substr(0, name.size() - 1).c_str(), 0)
                                      : zip_file_add(archive, name.c_str(),
                                                     zip_source_buffer(archive, text.data(), text.size(), 0), 0);
        ASSERT_GE(index, 0) << name << ": " << zip_strerror(archive);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    // The entries are written only here, so this is where an error in writing them shows. A failed
    // ASSERT leaves just this helper; the calling test carries on.
    ASSERT_EQ(zip_close(archive), 0);
}

// A file that cannot be opened gives an empty string, not an error, so callers have to check what
// they got.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Holds the paths the tests share. Neither the folder nor the archive exists until a test writes
// it, and a test may write only one of them or put something else at the archive's path.
class AssetFilesTest : public testing::Test {
protected:
    fs::path folder() const { return scratch_.path() / "assets"; }
    fs::path archive() const { return scratch_.path() / "assets.zip"; }

    /// The same files as a folder and as an archive.
    void writeBoth(const Files& files) {
        writeFolder(folder(), files);
        writeArchive(archive(), files);
    }

    engine::TemporaryFolder scratch_{"velostra-asset-files"};
};

// big.json is exactly 64 bytes long, which the size limit test relies on, and the translations
// hold text beyond ASCII, so a change of encoding on the way would show.
const Files gameLike = {
    {"scenes/build.json", R"({"scenes": [{"name": "Menu", "file": "scenes/Menu.json"}]})"},
    {"scenes/Menu.json", R"({"objects": [{"name": "Title"}]})"},
    {"text/translations.json", "{\"pairs\": [[\"PLAY\", \"开始\"]]}"},
    {"fonts/", ""},
    {"big.json", std::string(64, 'x')},
};

TEST_F(AssetFilesTest, AFolderAndAnArchiveOfTheSameFilesReadTheSame) {
    writeBoth(gameLike);
    for (const fs::path& place : {folder(), archive()}) {
        const engine::AssetFiles assets({place});
        for (const char* name : {"scenes/build.json", "scenes/Menu.json", "text/translations.json", "big.json"}) {
            std::string text;
            EXPECT_EQ(assets.read(name, 1024, text), std::nullopt) << place << " " << name;
            EXPECT_EQ(text, gameLike.at(name)) << place << " " << name;
            EXPECT_TRUE(assets.exists(name)) << place << " " << name;
            // An asset in an archive is described as if the archive were a folder, for example
            // assets.zip/scenes/Menu.json.
            EXPECT_EQ(assets.describe(name), (place / name).string());
        }
        EXPECT_FALSE(assets.exists("scenes/Gone.json")) << place;
    }
}

TEST_F(AssetFilesTest, WhatCannotBeReadIsRefusedAlikeFromEither) {
    writeBoth(gameLike);
    struct Case {
        const char* name;
        std::size_t maxBytes;
        bool missing;
        const char* problem;
    };
    const Case cases[] = {
        {"scenes/Gone.json", 1024, true, ""},
        {"fonts", 1024, false, "a folder, not a regular file"},
        {"big.json", 63, false, "larger than the 63 bytes such a file may hold"},
    };
    for (const fs::path& place : {folder(), archive()}) {
        const engine::AssetFiles assets({place});
        for (const Case& c : cases) {
            // Filled beforehand to prove that a refused read clears the caller's string and leaves
            // no old contents to be taken for the asset.
            std::string text = "left over";
            const auto problem = assets.read(c.name, c.maxBytes, text);
            // Fatal, as the lines below look inside the optional.
            ASSERT_TRUE(problem) << place << " " << c.name << ": read";
            EXPECT_EQ(problem->missing, c.missing) << place << " " << c.name;
            EXPECT_THAT(problem->what, HasSubstr(c.problem)) << place << " " << c.name;
            EXPECT_TRUE(text.empty()) << place << " " << c.name;
        }
    }
}

// The assets an archive lacks (the UI font, made by the build) come from the next place.
TEST_F(AssetFilesTest, EachAssetComesFromTheFirstPlaceThatHasIt) {
    writeArchive(archive(), {{"scenes/build.json", "from the archive"}});
    writeFolder(folder(), {{"scenes/build.json", "from the folder"}, {"fonts/ui.ttf", "font"}});
    // The order decides: scenes/build.json is in both places and the archive, named first, wins,
    // while fonts/ui.ttf is found only in the second.
    const engine::AssetFiles assets({archive(), folder()});
    std::string text;
    ASSERT_EQ(assets.read("scenes/build.json", 100, text), std::nullopt);
    EXPECT_EQ(text, "from the archive");
    ASSERT_EQ(assets.read("fonts/ui.ttf", 100, text), std::nullopt);
    EXPECT_EQ(text, "font");
    EXPECT_EQ(assets.describe("fonts/ui.ttf"), (folder() / "fonts/ui.ttf").string());
    EXPECT_EQ(assets.describe("scenes/Gone.json"), (archive() / "scenes/Gone.json").string()) << "named in the first";
    const auto problem = assets.read("scenes/Gone.json", 100, text);
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->missing);
}

// An Android package holds the assets in its folder "assets": the package is named as if it were a
// folder, and the place is that folder inside it.
TEST_F(AssetFilesTest, AFolderInsideAnArchiveServesWhatItHolds) {
    const fs::path package = scratch_.path() / "base.apk";
    writeArchive(package, {{"AndroidManifest.xml", "manifest"},
                           {"assets/scenes/build.json", "the build list"},
                           {"assets/text/translations.json", "texts"}});
    // No such path exists on disk, since base.apk is a file: the archive has to be found partway
    // along the path, and the rest becomes a prefix for the names inside it.
    const engine::AssetFiles assets({package / "assets"});
    std::string text;
    ASSERT_EQ(assets.read("scenes/build.json", 100, text), std::nullopt);
    EXPECT_EQ(text, "the build list");
    EXPECT_TRUE(assets.exists("text/translations.json"));
    EXPECT_FALSE(assets.exists("AndroidManifest.xml")) << "outside the folder";
    EXPECT_EQ(assets.describe("scenes/build.json"), (package / "assets/scenes/build.json").string());
    const auto missing = assets.read("scenes/Gone.json", 100, text);
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->missing);

    std::ofstream(scratch_.path() / "broken.apk") << "no zip archive";
    const engine::AssetFiles broken({scratch_.path() / "broken.apk/assets"});
    const auto problem = broken.read("scenes/build.json", 100, text);
    ASSERT_TRUE(problem);
    // The message names the archive file itself, without the folder asked for inside it.
    EXPECT_THAT(problem->what, StartsWith((scratch_.path() / "broken.apk").string() + " is not a zip archive"));
}

TEST_F(AssetFilesTest, AFileThatIsNoArchiveOrADamagedEntryIsSaidSo) {
    std::ofstream(archive()) << "not a zip archive at all";
    const engine::AssetFiles notZip({archive()});
    std::string text;
    const auto notZipProblem = notZip.read("scenes/build.json", 100, text);
    ASSERT_TRUE(notZipProblem);
    // A place that cannot be opened is told apart from one that merely lacks the asset, though
    // exists answers false for it.
    EXPECT_FALSE(notZipProblem->missing);
    EXPECT_THAT(notZipProblem->what, StartsWith(archive().string() + " is not a zip archive"));
    EXPECT_FALSE(notZip.exists("scenes/build.json"));

    // One byte of the entry's stored data changed: its checksum no longer agrees.
    const std::string entry = "{\"objects\": [{\"name\": \"Title\"}]}";
    writeArchive(archive(), {{"scenes/Menu.json", entry}});
    std::string bytes = readAll(archive());
    // Works only because the entry is stored uncompressed; otherwise its text would not appear in
    // the file.
    const auto at = bytes.find(entry);
    ASSERT_NE(at, std::string::npos);
    // Turns "objects" into "objXcts". The length stays the same, so the archive's sizes and
    // offsets still hold and only the checksum disagrees.
    bytes[at + 5] = 'X';
    std::ofstream(archive(), std::ios::binary | std::ios::trunc) << bytes;
    const engine::AssetFiles damaged({archive()});
    const auto damagedProblem = damaged.read("scenes/Menu.json", 1024, text);
    ASSERT_TRUE(damagedProblem) << "a damaged entry was read as " << text;
    EXPECT_FALSE(damagedProblem->missing);
    EXPECT_THAT(damagedProblem->what, HasSubstr("CRC"));
}

// The engine reads its scenes through the layer; a broken one in an archive is refused with the place
// in it, as from a folder.
TEST_F(AssetFilesTest, TheEngineLoadsScenesFromAnArchiveAndNamesTheFaultyOne) {
    writeArchive(archive(), {{"scenes/build.json", R"({"scenes": [{"name": "Menu", "file": "scenes/Menu.json"},
                                                                  {"name": "Bad", "file": "scenes/Bad.json"}]})"},
                             {"scenes/Menu.json", R"({"objects": [{"name": "Title"}]})"},
                             {"scenes/Bad.json", R"({"objects": [{"name": 5}]})"}});
    // Declared before the engine, whose log sink refers to it, so that it outlives the engine and
    // can still take messages while that is being destroyed.
    std::vector<std::string> errors;
    engine::EngineSettings settings;
    settings.assetRoot = archive();
    settings.preferencesFile = scratch_.path() / "preferences.json";
    settings.logSink = [&](engine::Log::Level level, std::string_view text) {
        if (level == engine::Log::Level::Error) errors.emplace_back(text);
    };
    engine::Engine engine(std::move(settings));
    ASSERT_EQ(engine.buildList().size(), 2u);
    ASSERT_TRUE(engine.loadSceneNow(0));
    EXPECT_NE(engine.findPath("Title"), nullptr);
    EXPECT_FALSE(engine.loadSceneNow(1));
    // Exactly one error also shows that loading the good scene logged none.
    ASSERT_EQ(errors.size(), 1u);
    // After the file comes the path to the faulty value within the JSON: the first object's name,
    // which is the number 5 instead of a string.
    EXPECT_THAT(errors[0], StartsWith((archive() / "scenes/Bad.json").string() + ": /objects/0/name: "));
}

}  // namespace
