/*
 * Maps each option to a default and two labels, and keeps its value in the preferences as 0 or 1.
 * Saving runs through apply, which reads the values back and writes them into the engine's render
 * quality and display language, then has the sound volumes applied.
 */
#include "game/frontend/GameOptions.hpp"

#include "engine/Engine.hpp"
#include "game/frontend/SoundVolumes.hpp"

namespace game {

namespace {

struct OptionLook {
    int defaultValue;
    std::array<std::string_view, 2> labels;  // for 0 and 1
};

constexpr int chinese = 1;

// Each language is named in its own words, so a player who cannot read the other finds theirs.
constexpr std::array<OptionLook, 5> looks{{
    {0, {"KEYS / PAD", "SCREEN BUTTONS"}},
    {0, {"OFF", "ON"}},
    {0, {"OFF", "ON"}},
    {1, {"LOW", "HIGH"}},
    {0, {"ENGLISH", "中文"}},
}};

// The enum value is the row number, so the rows of looks must stay in the order of GameOption.
const OptionLook& lookOf(GameOption option) { return looks[static_cast<std::size_t>(option)]; }

}  // namespace

int GameOptions::value(const engine::Engine& engine, GameOption option) {
    const bool systemChinese = engine.displayLanguage().systemDefault == engine::Language::Chinese;
    // Language takes its default from the system language, so the default in its table row is not
    // used here.
    const int fallback = option == GameOption::Language ? (systemChinese ? chinese : 0) : lookOf(option).defaultValue;
    const int saved = engine.preferences().getInt(key(option), fallback);
    // A saved 7 for HQLights reads as its default, 1.
    return saved == 0 || saved == 1 ? saved : fallback;
}

void GameOptions::set(engine::Engine& engine, GameOption option, int value) {
    engine.preferences().setInt(key(option), value == 0 ? 0 : 1);
    apply(engine);
}

std::string_view GameOptions::label(GameOption option, int value) { return lookOf(option).labels[value == 0 ? 0 : 1]; }

void GameOptions::apply(engine::Engine& engine) {
    engine::RenderQuality& quality = engine.renderQuality();
    quality.lampGlows = value(engine, GameOption::HQLights) == 1;
    quality.bloom = value(engine, GameOption::Bloom) == 1;
    quality.lensFlare = value(engine, GameOption::LensFlare) == 1;
    engine.displayLanguage().shown =
        value(engine, GameOption::Language) == chinese ? engine::Language::Chinese : engine::Language::English;
    SoundVolumes::apply(engine);
}

}  // namespace game
