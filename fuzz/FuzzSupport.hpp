#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>
#include <unistd.h>

#include "engine/Engine.hpp"
#include "engine/TemporaryFolder.hpp"
#include "game/GameSetup.hpp"

namespace fuzz {

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Files a target writes go to memory where it can: a fuzzer writes one per input.
inline std::filesystem::path scratchParent() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

/// An engine that knows the game's classes and reads the game's assets, its preferences in a folder
/// of its own and its log dropped: a fuzzer's inputs are meant to be refused, loudly or not.
class FuzzEngine {
public:
    FuzzEngine() {
        engine::EngineSettings settings;
        settings.assetRoot = VELOSTRA_ASSET_ROOT;
        settings.preferencesFile = folder_.path() / "preferences.json";
        settings.logSink = [](engine::Log::Level, std::string_view) {};
        engine_ = std::make_unique<engine::Engine>(std::move(settings));
        game::setUpGame(*engine_);
    }

    engine::Engine& engine() { return *engine_; }

private:
    engine::TemporaryFolder folder_{"velostra-fuzz", scratchParent()};
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace fuzz
