#pragma once

#include <optional>
#include <string>

#include "WindowFixture.hpp"
#include "desktop/FontAtlas.hpp"
#include "desktop/FontLocator.hpp"
#include "desktop/UiRenderer.hpp"
#include "engine/ui/UiLayout.hpp"

/// A window with the UI font's atlas and the UI renderer ready, scaled to the window, or the test
/// skipped saying why.
class UiWindowFixture : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (setUpStopped()) return;
        std::string problem;
        const auto font = desktop::FontLocator::find(nullptr, problem);
        if (!font) GTEST_SKIP() << "no Chinese font installed: " << problem;
        atlas.emplace(*font);
        ui.emplace(*atlas);
        layout.setScreen({window->width(), window->height()});
    }

    std::optional<desktop::FontAtlas> atlas;
    std::optional<desktop::UiRenderer> ui;
    engine::UiLayout layout;
};
