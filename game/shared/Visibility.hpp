#pragma once

#include "engine/Object.hpp"

namespace game {

/// Shows or hides a scene object a component refers to; a reference the scene left empty is skipped.
/// A reference to an object that is gone counts as empty.
inline void setShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (object) object->setActive(shown);
}
inline void show(const engine::Ref<engine::Object>& object) { setShown(object, true); }
inline void hide(const engine::Ref<engine::Object>& object) { setShown(object, false); }

}  // namespace game
