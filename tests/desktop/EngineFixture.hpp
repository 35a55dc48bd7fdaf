#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <stdlib.h>

#include <gtest/gtest.h>

#include "engine/Engine.hpp"

/// An engine with an empty asset folder and fresh preferences, for scenes built in code.
class EngineFixture {
public:
    EngineFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velostra-desktop-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        folder_ = pattern;
        engine::EngineSettings settings;
        settings.assetRoot = folder_;
        settings.preferencesFile = folder_ / "preferences.json";
        settings.logSink = [](engine::Log::Level, std::string_view) {};
        engine_ = std::make_unique<engine::Engine>(std::move(settings));
    }
    ~EngineFixture() {
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    EngineFixture(const EngineFixture&) = delete;
    EngineFixture& operator=(const EngineFixture&) = delete;

    engine::Engine& engine() { return *engine_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::Engine> engine_;
};
