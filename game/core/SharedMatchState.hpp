#pragma once

namespace engine {
class SharedFields;
}

namespace game {

/// Registers every class-level field the game's components share, under its "class.field" name.
void registerSharedMatchState(engine::SharedFields& fields);

}  // namespace game
