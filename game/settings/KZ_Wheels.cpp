/*
 * Loads the wheel list by its fixed resource path and presents each entry's template, unlocked
 * state and price to visitors.
 */
#include "game/settings/KZ_Wheels.hpp"

#include "engine/Engine.hpp"
#include "engine/Resources.hpp"

namespace game {

void KZ_Wheels::Wheel::describeFields(engine::FieldVisitor& v) {
    v("wheel", wheel);
    v("unlocked", unlocked);
    v("price", price);
}

KZ_Wheels* KZ_Wheels::Instance(engine::Engine& engine) {
    return engine.resources().load<KZ_Wheels>(resourcePath);
}

}  // namespace game
