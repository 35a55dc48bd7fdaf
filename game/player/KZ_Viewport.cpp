/*
 * Places a screen widget next to a followed object by projecting a world point through the main
 * camera and converting it to the parent's local units. It runs after movement and does nothing in
 * a frame where the object, camera, parent or rectangle is missing.
 */
#include "game/player/KZ_Viewport.hpp"

#include "engine/Engine.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/ui/UiRect.hpp"
#include "vehicle/VehicleController.hpp"

namespace game {

const engine::ComponentType KZ_Viewport::Type = engine::ComponentType::of<KZ_Viewport>("KZ_Viewport");

void KZ_Viewport::describeFields(engine::FieldVisitor& v) {
    v("target", target);
    v("leftSide", leftSide);
}

engine::Object* KZ_Viewport::followed() {
    if (engine::Object* set = target.get()) return set;
    // A remembered car that has become inactive is dropped and searched for again, so a
    // replacement car is picked up.
    if (!playerCar_ || !playerCar_->activeInHierarchy()) {
        const auto* car = engine().findComponent<vehicle::VehicleController>();
        playerCar_ = car ? &car->object() : nullptr;
    }
    return playerCar_.get();
}

void KZ_Viewport::onAfterMovement() {
    const engine::Object* followedObject = followed();
    const engine::Camera* camera = engine::Camera::main(engine());
    const engine::Object* parent = object().parent();
    const auto* rect = object().getComponent<engine::UiRect>();
    if (!followedObject || !camera || !parent || !rect) return;
    const engine::Vec3 beside =
        followedObject->transform().position() + engine::Vec3{leftSide ? -1.0f : 1.0f, 0, 0};
    // The camera's picture fills the whole screen; the canvas covers it in canvas units.
    const engine::UiLayout& layout = engine().uiLayout();
    const engine::CanvasPoint canvas = layout.canvasSize();
    const auto screen = camera->worldToScreen(beside, canvas.x, canvas.y);
    // Without a screen point the widget stays where it was last put.
    if (!screen) return;
    const engine::UiPlacement outer = layout.placementOf(*parent);
    const float anchorX = outer.rect.x + rect->anchor.x * outer.rect.width;
    const float anchorY = outer.rect.y + rect->anchor.y * outer.rect.height;
    const float z = object().transform().localPosition().z;
    // Local position counts from the anchor in the parent's scale: screen x 600, anchor 400 and
    // scale 2 give 100.
    object().transform().setLocalPosition(
        {(screen->x - anchorX) / outer.scaleX, (screen->y - anchorY) / outer.scaleY, z});
}

}  // namespace game
