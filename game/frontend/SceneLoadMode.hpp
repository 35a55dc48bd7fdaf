#pragma once

#include <array>
#include <span>
#include <string_view>

namespace engine {
class Engine;
}

namespace game {

/// How an attract scene's play button loads the match: in place of the current scene, or beside it.
enum class SceneLoadMode { Single, Additive };
inline constexpr std::array<std::string_view, 2> sceneLoadModeNames = {"Single", "Additive"};
inline std::span<const std::string_view> enumNames(SceneLoadMode) { return sceneLoadModeNames; }

/// The play button of an attract scene: gameplay scene 1, loaded at once, set up for level 1.
void playFromAttractScene(engine::Engine& engine, SceneLoadMode mode);

}  // namespace game
