#include "game/weapons/bullets.hpp"

namespace game {

const engine::ComponentType bullets::Type = engine::ComponentType::of<bullets>("bullets");

void bullets::describeSharedFields(engine::FieldVisitor& visit) {
    visit("isBulletHit", isBulletHit);
    visit("CurrentBullet_transform", CurrentBullet_transform);
}

}  // namespace game
