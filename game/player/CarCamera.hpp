/*
 * Holds what a following camera must remember between frames: the view in use, the zoom it eases
 * toward, the smoothed speed, and where camera and target last stood. The lifecycle overrides
 * drive the private helpers, which read and write these fields directly instead of passing them
 * along.
 */
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/Component.hpp"
#include "game/signals/PlayerSignals.hpp"

namespace engine {
class Camera;
}
namespace physics {
class RigidBody;
}

namespace game {

enum class CameraMode { Top, TPS, FPS };
// Indexed by the enum's value, so a new mode needs its name at the same position and a larger
// array size.
inline constexpr std::array<std::string_view, 3> cameraModeNames{"Top", "TPS", "FPS"};
inline std::span<const std::string_view> enumNames(CameraMode) { return cameraModeNames; }

/// The chase camera: a short glide at the start of the match, then the player car from high over the
/// road's centre line (top) or from the car's own third-person point.
class CarCamera : public engine::Component, public signals::CarCamera {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void describeFields(engine::FieldVisitor& v) override;

    void onEnabled() override;
    void onDisabled() override;
    void onStart() override;
    void onPhysicsStep() override;
    void onAfterMovement() override;

    /// Next view: the switch count runs 0, 1, 2, 0.
    void ChangeCamera();

    static constexpr float introSeconds = 1.5f;
    static constexpr float introGlideSpeed = 3.0f;
    static constexpr float bombModeDistance = 10.0f;

    CameraMode cameraMode = CameraMode::Top;
    // Chooses the mode indirectly: 0 gives Top and 1 gives TPS, applied at the end of a following
    // frame. Setting cameraMode alone does not last while the count is 0 or 1.
    int cameraSwitchCount = 0;
    float targetFieldOfView = 50;
    float topFOV = 48;
    float tpsFOV = 60;
    float fpsFOV = 65;
    float distance = 6.0f;
    // A world height for the top view, not an offset above the car.
    float height = 2.0f;
    // Pitch in degrees; the third-person view uses a quarter of it.
    float rotation = 30;
    engine::Vec3 targetPosition{0, 0, 50};
    engine::Vec3 pastFollowerPosition;
    // Together with pastFollowerPosition this is the starting state of approach, so code that
    // teleports the camera must update both or the next frame pulls it back.
    engine::Vec3 pastTargetPosition;
    // The z distance moved in the last recorded frame, taken against oldT; it sets the pace of the
    // glide after game over.
    float currentT = 0;
    float oldT = 0;
    float speed = 0;  // km/h
    engine::Ref<engine::Object> playerCar;
    engine::Ref<physics::RigidBody> playerRigid;
    engine::Ref<engine::Object> hoodCam;
    engine::Ref<engine::Object> tpsCam;
    engine::Ref<engine::Object> mirrors;
    engine::Ref<engine::Object> audioListener;
    bool gameover = false;
    engine::Ref<engine::Camera> cam;

private:
    bool cameraKeyPressed(const engine::Object& car) const;
    void followCar(engine::Object& car);
    void takeTarget(engine::Object& car);
    physics::RigidBody* rigidBodyOf(engine::Object& car) const;
    engine::Object* sceneVehicle() const;
    void moveAudioListenerOffCamera();

    void followInMode();
    void topView();
    void thirdPersonView();
    void firstPersonView();
    void skipMissingPoint();
    void applySwitchCount();
    void keepBooks();

    void turnToward(engine::Quat wanted);
    void approach(float strength);
    float followStrength(float perSpeed) const;
    void showMirrors(bool shown) const;
};

}  // namespace game
