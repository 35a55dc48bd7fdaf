#pragma once

#include "engine/Object.hpp"

namespace game {

/// Shows or hides a scene object a component refers to; a reference the scene left empty is skipped.
inline void setShown(engine::Object* object, bool shown) {
    if (object) object->setActive(shown);
}
inline void show(engine::Object* object) { setShown(object, true); }
inline void hide(engine::Object* object) { setShown(object, false); }

}  // namespace game
