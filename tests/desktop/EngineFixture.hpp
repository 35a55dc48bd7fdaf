#pragma once

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/Engine.hpp"
#include "engine/TemporaryFolder.hpp"

/// An engine with an empty asset folder and fresh preferences, for scenes built in code.
class EngineFixture {
public:
    EngineFixture() {
        engine::EngineSettings settings;
        settings.assetRoot = folder_.path();
        settings.preferencesFile = folder_.path() / "preferences.json";
        settings.logSink = [](engine::Log::Level, std::string_view) {};
        engine_ = std::make_unique<engine::Engine>(std::move(settings));
    }
    EngineFixture(const EngineFixture&) = delete;
    EngineFixture& operator=(const EngineFixture&) = delete;

    engine::Engine& engine() { return *engine_; }

private:
    // Declared first, so the engine is gone before its folder is removed.
    engine::TemporaryFolder folder_{"velostra-desktop-test"};
    std::unique_ptr<engine::Engine> engine_;
};
