/*
 * Pins a UI widget to a point beside an object in the world. After movement, it projects that
 * point onto the canvas, works out the parent's rectangle by walking up the UI tree, and turns the
 * screen point into a position local to the parent. When the object, camera, parent or rectangle
 * is missing, or the projection gives no point, the widget stays where it was.
 */
#include "game/player/KZ_Viewport.hpp"

#include "engine/Engine.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/ui/UiRect.hpp"
#include "vehicle/VehicleController.hpp"

namespace game {

const engine::ComponentType KZ_Viewport::Type = engine::ComponentType::of<KZ_Viewport>("KZ_Viewport");

namespace {

/// A widget's rectangle on the canvas and the scale its children are drawn at, as the UI lays it out.
struct CanvasArea {
    float x = 0, y = 0, width = KZ_Viewport::canvasWidth, height = KZ_Viewport::canvasHeight;
    float scaleX = 1, scaleY = 1;
};

// Recurses to the root, which covers the whole canvas, then applies each level on the way back. An
// object without a UiRect keeps its parent's rectangle and only multiplies the scale. Offsets use
// the outer scale, sizes the object's own.
CanvasArea areaOf(const engine::Object& object) {
    const engine::Vec3 local = object.transform().localScale();
    const engine::Object* parent = object.parent();
    if (!parent) return {0, 0, KZ_Viewport::canvasWidth, KZ_Viewport::canvasHeight, local.x, local.y};
    const CanvasArea outer = areaOf(*parent);
    CanvasArea area = outer;
    area.scaleX *= local.x;
    area.scaleY *= local.y;
    if (const auto* rect = object.getComponent<engine::UiRect>()) {
        const engine::Vec3 offset = object.transform().localPosition();
        area.width = rect->size.x * area.scaleX;
        area.height = rect->size.y * area.scaleY;
        // For a 200 wide widget centred by anchor and pivot 0.5, with offset 10 on the unscaled
        // canvas: 0 + 640 + 10 - 100 = 550.
        area.x = outer.x + rect->anchor.x * outer.width + offset.x * outer.scaleX - rect->pivot.x * area.width;
        area.y = outer.y + rect->anchor.y * outer.height + offset.y * outer.scaleY - rect->pivot.y * area.height;
    }
    return area;
}

}  // namespace

void KZ_Viewport::describeFields(engine::FieldVisitor& v) {
    v("target", target);
    v("leftSide", leftSide);
}

// A set target wins. Otherwise the found car is kept until it is gone or inactive, and then
// searched for again.
engine::Object* KZ_Viewport::followed() {
    if (engine::Object* set = target.get()) return set;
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
    // The step goes along the world's x axis, so it does not turn with the car.
    const engine::Vec3 beside =
        followedObject->transform().position() + engine::Vec3{leftSide ? -1.0f : 1.0f, 0, 0};
    const auto screen = camera->worldToScreen(beside, canvasWidth, canvasHeight);
    if (!screen) return;
    const CanvasArea outer = areaOf(*parent);
    const float anchorX = outer.x + rect->anchor.x * outer.width;
    const float anchorY = outer.y + rect->anchor.y * outer.height;
    const float z = object().transform().localPosition().z;
    // Reverses the anchor and offset part of areaOf, so the widget's pivot lands on the point:
    // screen x 800, anchor at 640 and scale 2 give 80. Depth is kept.
    object().transform().setLocalPosition(
        {(screen->x - anchorX) / outer.scaleX, (screen->y - anchorY) / outer.scaleY, z});
}

}  // namespace game
