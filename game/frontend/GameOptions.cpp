#include "game/frontend/GameOptions.hpp"

#include "engine/Engine.hpp"

namespace game {

namespace {

struct OptionLook {
    int defaultValue;
    std::array<std::string_view, 2> labels;  // for 0 and 1
};

constexpr std::array<OptionLook, 4> looks{{
    {0, {"KEYS / PAD", "SCREEN BUTTONS"}},
    {0, {"OFF", "ON"}},
    {0, {"OFF", "ON"}},
    {1, {"LOW", "HIGH"}},
}};

const OptionLook& lookOf(GameOption option) { return looks[static_cast<std::size_t>(option)]; }

}  // namespace

int GameOptions::value(const engine::Preferences& preferences, GameOption option) {
    const int fallback = lookOf(option).defaultValue;
    const int saved = preferences.getInt(key(option), fallback);
    return saved == 0 || saved == 1 ? saved : fallback;
}

void GameOptions::set(engine::Engine& engine, GameOption option, int value) {
    engine.preferences().setInt(key(option), value == 0 ? 0 : 1);
    applyGraphics(engine);
}

std::string_view GameOptions::label(GameOption option, int value) { return lookOf(option).labels[value == 0 ? 0 : 1]; }

void GameOptions::applyGraphics(engine::Engine& engine) {
    const engine::Preferences& preferences = engine.preferences();
    engine::RenderQuality& quality = engine.renderQuality();
    quality.lampGlows = value(preferences, GameOption::HQLights) == 1;
    quality.bloom = value(preferences, GameOption::Bloom) == 1;
    quality.lensFlare = value(preferences, GameOption::LensFlare) == 1;
}

}  // namespace game
