#include "engine/ComponentTypes.hpp"
#include "game/GameTypes.hpp"
#include "game/traffic/KZ_RoadPooling.hpp"

namespace game {

void registerTrafficTypes(engine::ComponentTypes& types) {
    types.add(KZ_RoadPooling::Type);
}

}  // namespace game
