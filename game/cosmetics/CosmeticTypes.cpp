/*
 * Hands the static type descriptions of the cosmetic components to the registry the caller passes
 * in.
 */
#include "game/cosmetics/CosmeticTypes.hpp"

#include "engine/ComponentTypes.hpp"
#include "game/cosmetics/Colorizer.hpp"
#include "game/cosmetics/Waves.hpp"

namespace game {

void registerCosmeticTypes(engine::ComponentTypes& types) {
    types.add(Colorizer::Type);
    types.add(Waves::Type);
}

}  // namespace game
