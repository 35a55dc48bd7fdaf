#pragma once

#include "engine/Object.hpp"

namespace game {

/// Shows or hides a scene object a component refers to; a reference the scene left empty is skipped.
inline void setShown(engine::Object* object, bool shown) {
    if (object) object->setActive(shown);
}
inline void show(engine::Object* object) { setShown(object, true); }
inline void hide(engine::Object* object) { setShown(object, false); }
inline void setShown(const engine::Ref<engine::Object>& object, bool shown) { setShown(object.get(), shown); }
inline void show(const engine::Ref<engine::Object>& object) { setShown(object.get(), true); }
inline void hide(const engine::Ref<engine::Object>& object) { setShown(object.get(), false); }

}  // namespace game
