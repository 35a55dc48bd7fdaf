#pragma once

namespace engine {
class Engine;
}

namespace game {

/// Teaches an engine the game: its component classes, settings assets and shared fields (reset to
/// their start values), and gives it its physics. Every driver calls this once, right after
/// creating the engine.
void setUpGame(engine::Engine& engine);

}  // namespace game
