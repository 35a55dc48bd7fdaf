#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/HostBridge.hpp"
#include "engine/TemporaryFolder.hpp"
#include "game/GameSetup.hpp"

namespace gametest {

/// Writes `text` to the file `relativePath` below `root`, making the folders on the way.
inline void writeFile(const std::filesystem::path& root, const std::string& relativePath, const std::string& text) {
    const std::filesystem::path file = root / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

/// The object at `path` from a scene root; throws, failing the test, when there is none.
inline engine::Object& objectAt(engine::Engine& engine, const std::string& path) {
    engine::Object* found = engine.findPath(path);
    if (!found) throw std::runtime_error("no object at " + path);
    return *found;
}

/// The host application as the game sees it: records what reaches "invoke", can refuse to exist.
class RecordingHost : public engine::HostBridge {
public:
    std::unique_ptr<engine::HostObject> createObject(std::string_view className) override {
        requestedClasses.emplace_back(className);
        if (!available) return nullptr;
        return std::make_unique<Object>(*this);
    }

    bool available = true;
    std::vector<std::string> requestedClasses;
    std::vector<std::string> methods;
    std::vector<std::string> reports;

private:
    class Object : public engine::HostObject {
    public:
        explicit Object(RecordingHost& host) : host_(host) {}
        void call(std::string_view method, std::string_view text) override {
            host_.methods.emplace_back(method);
            host_.reports.emplace_back(text);
        }

    private:
        RecordingHost& host_;
    };
};

/// An engine with the game set up, its assets in a fresh folder, its log lines kept. The engine is
/// made at the first use of engine(), so assets written before that (the build list) are seen.
class GameTestEngine {
public:
    explicit GameTestEngine(std::filesystem::path assetRoot = {})
        : assetRoot_(assetRoot.empty() ? folder_.path() / "assets" : std::move(assetRoot)) {}

    engine::Engine& engine() {
        if (!engine_) {
            engine::EngineSettings settings;
            settings.assetRoot = assetRoot_;
            settings.preferencesFile = folder_.path() / "preferences.json";
            settings.logSink = [this](engine::Log::Level level, std::string_view text) {
                (level == engine::Log::Level::Error ? errors : debugs).emplace_back(text);
            };
            engine_ = std::make_unique<engine::Engine>(std::move(settings));
            game::setUpGame(*engine_);
        }
        return *engine_;
    }

    /// Writes a file below the asset folder.
    void writeAsset(const std::string& relativePath, const std::string& text) { writeFile(assetRoot_, relativePath, text); }

    void frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) engine().frame(seconds);
    }

private:
    engine::TemporaryFolder folder_{"velostra-game"};
    std::filesystem::path assetRoot_;

public:
    std::vector<std::string> errors;
    std::vector<std::string> debugs;

private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace gametest
