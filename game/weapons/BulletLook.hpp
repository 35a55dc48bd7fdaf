#pragma once

#include "engine/Object.hpp"

namespace game {

/// A bullet's two looks: the flying tracer, or its impact effect after a hit.
inline void showBulletLook(const engine::Ref<engine::Object>& bullet, const engine::Ref<engine::Object>& effect,
                           bool flying) {
    if (engine::Object* tracer = bullet.get()) tracer->setActive(flying);
    if (engine::Object* impact = effect.get()) impact->setActive(!flying);
}

}  // namespace game
