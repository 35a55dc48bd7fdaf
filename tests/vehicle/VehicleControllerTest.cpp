/*
 * Drives a physics car built in code over a flat road and checks its speed, path, lamps and sound
 * against bounds. The Driving fixture supplies the road, the car and helpers that advance time by
 * whole fixed steps. A test makes a car, sets its inputs or its body's velocity, runs for some
 * seconds and then reads the result. Inputs stay as set until the test changes them, and they take
 * effect only while steps run.
 */
#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/scene/Light.hpp"
#include "engine/ui/Text.hpp"
#include "tests/physics/PhysicsScene.hpp"
#include "vehicle/GasPedal.hpp"
#include "vehicle/SoundSourceFactory.hpp"
#include "vehicle/VehicleController.hpp"
#include "vehicle/VehicleDashboard.hpp"
#include "vehicle/VehicleTypes.hpp"

namespace vehicle_test {
namespace {

using engine::Object;
using engine::Vec3;
using physics_test::Motion;
using vehicle::GasPedal;
using vehicle::VehicleController;

constexpr float kmh = 3.6f;

/// A flat road along +z and a player car on it, standing at the origin.
class Driving : public physics_test::PhysicsScene {
protected:
    // The road box is 1 thick and centred at y -0.5, so its top lies at y 0. Along z it reaches
    // from -100 to 3100, which leaves room for the longest runs.
    Driving() {
        vehicle::registerTypes(engine_.componentTypes());
        box("road", {0, -0.5f, 1500}, {40, 1, 3200}, Motion::Static);
    }

    // The shell is 1.4 high and centred 0.7 up, so its underside is level with the object's
    // origin, and the default height of 0.05 starts it just above the road. The named children are
    // added before activation, so they are in place when the car comes to life.
    VehicleController& car(const std::string& name = "car", Vec3 position = {0, 0.05f, 0}, float headingDegrees = 0) {
        Object& car = engine_.createObject(name);
        car.setActive(false);  // built whole, then brought to life like a template copy
        car.transform().setPosition(position);
        car.transform().setEulerAngles({0, headingDegrees, 0});
        auto& body = car.addComponent<physics::RigidBody>();
        body.mass = 1200;
        body.useGravity = true;
        auto& shell = car.addComponent<physics::BoxCollider>();
        shell.size = {2, 1.4f, 4.5f};
        shell.center = {0, 0.7f, 0};
        auto& controller = car.addComponent<VehicleController>();
        // Lets a test write throttleInput, steerInput and brakeInput itself; the engineInput case
        // below turns this off again.
        controller.externalInput = true;
        engine_.createObject("COM", &car).transform().setLocalPosition({0, 0.45f, 0.2f});
        engine_.createObject("hood camera", &car).transform().setLocalPosition({0, 1.25f, 0.9f});
        engine_.createObject("third person camera", &car);
        car.setActive(true);
        return controller;
    }

    // Rounds to the nearest step count, since a float quotient just below a whole number would
    // lose a step if cut off. Passing fixedStep itself gives exactly one step.
    void run(float seconds) { steps(static_cast<int>(std::lround(seconds / engine::Engine::fixedStep))); }
    static Vec3 position(const VehicleController& c) { return c.object().transform().position(); }
    // In radians from +z, growing towards +x: a car placed at 90 degrees reads about 1.57.
    static float heading(const VehicleController& c) {
        const Vec3 f = c.object().transform().forward();
        return std::atan2(f.x, f.z);
    }
};

/// The ways full throttle reaches the car.
struct ThrottleSource {
    const char* name;
    // Called once, after the car exists; whatever it sets has to last for the whole run.
    void (*hold)(engine::Engine& engine, VehicleController& car);
};
// GoogleTest finds this by argument lookup and prints the name for a failing parameter.
void PrintTo(const ThrottleSource& source, std::ostream* out) { *out << source.name; }

class StraightRun : public Driving, public testing::WithParamInterface<ThrottleSource> {};

// Speed is sampled once a second, so the overshoot check sees 25 readings, not each step. Covering
// 800 m in 25 s needs an average of 32 m/s, about 115 km/h, so the car must also get up to speed
// quickly.
TEST_P(StraightRun, GoesStraightAlongZUpToItsTopSpeedAndNoFurther) {
    VehicleController& c = car();
    GetParam().hold(engine_, c);
    float fastest = 0;
    for (int second = 0; second < 25; ++second) {
        run(1);
        fastest = std::max(fastest, c.speedKmh());
    }
    EXPECT_NEAR(c.speedKmh(), c.maxSpeed, 1.0f);
    EXPECT_LE(fastest, c.maxSpeed + 0.5f);
    EXPECT_NEAR(position(c).x, 0.0f, 0.01f);
    EXPECT_NEAR(heading(c), 0.0f, 1e-3f);
    EXPECT_GT(position(c).z, 800.0f);
    EXPECT_NEAR(c.object().transform().up().y, 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, StraightRun,
    testing::Values(
        ThrottleSource{"heldGasControl",
                       [](engine::Engine& e, VehicleController&) {
                           // The pedal is not linked to the car here; the controller has to pick
                           // it up by itself.
                           e.createObject("Gas").addComponent<GasPedal>().press();
                       }},
        ThrottleSource{"code", [](engine::Engine&, VehicleController& c) { c.throttleInput = 1; }},
        ThrottleSource{"engineInput",
                       [](engine::Engine& e, VehicleController& c) {
                           // With external input off, the throttle comes from the engine's input
                           // state instead of from the test.
                           c.externalInput = false;
                           e.input().throttle = 1;
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// The pedal is pressed only once. The car speeds up again at the end without a second press, so
// the press must survive the pedal being switched off and on, as well as the player being disabled
// and enabled.
TEST_F(Driving, AHeldGasControlIsFullThrottleOnlyWhileActiveAndTakingInput) {
    VehicleController& c = car();
    Object& gas = engine_.createObject("Gas");
    gas.addComponent<GasPedal>().press();
    run(2);
    const float after2 = c.speedKmh();
    EXPECT_GT(after2, 50.0f);

    gas.setActive(false);
    run(2);
    EXPECT_LT(c.speedKmh(), after2);  // coasting

    gas.setActive(true);
    c.onPlayerDisabled();
    // Measured afresh, because coasting has already lowered the speed; the last check compares
    // with this same value.
    const float before = c.speedKmh();
    run(1);
    EXPECT_LT(c.speedKmh(), before);
    c.onPlayerEnabled();
    run(1);
    EXPECT_GT(c.speedKmh(), before);
}

// Going 3.5 m sideways in 0.4 to 1.1 s means an average of roughly 3.2 to 8.75 m/s across the
// road. The heading limit of 0.6 rad, about 34 degrees, keeps this a lane change and not a turn.
TEST_F(Driving, ChangesIntoTheNextLaneWithinAboutASecondAtHighwaySpeed) {
    VehicleController& c = car();
    c.body()->setVelocity({0, 0, 100 / kmh});
    c.throttleInput = 1;
    run(0.5f);
    const float startX = position(c).x;
    c.steerInput = 1;
    float elapsed = 0;
    // The 2 s cap ends the loop if the car never gets across, and the time check then fails.
    while (position(c).x - startX < 3.5f && elapsed < 2) {
        run(engine::Engine::fixedStep);
        elapsed += engine::Engine::fixedStep;
    }
    EXPECT_LE(elapsed, 1.1f);
    EXPECT_GE(elapsed, 0.4f);  // a lane, not a jump
    EXPECT_LT(std::abs(heading(c)), 0.6f);
    EXPECT_NEAR(c.object().transform().up().y, 1.0f, 1e-4f);

    // Steers back for a moment and then lets go; the manoeuvre must not cost much of the starting
    // 100 km/h.
    c.steerInput = -1;
    run(0.6f);
    c.steerInput = 0;
    run(1);
    EXPECT_GT(c.speedKmh(), 90.0f);
}

// The rail's near face is at x 5.8. The car points along +x from x 3.5 with half its 4.5 length
// ahead, so its nose is at 5.75, a gap of 0.05.
TEST_F(Driving, HeldSquareAgainstAGuardRailItCanSteerAwayAgain) {
    box("rail", {6, 0.5f, 1500}, {0.4f, 1, 3200}, Motion::Static);
    // Nose against the rail, as a car rolled into it with the wheel held over ends up.
    VehicleController& c = car("car", {3.5f, 0.05f, 10}, 90);
    run(1);
    // Still nearly square (1.57 is exact), otherwise the turn below would start with a head start.
    ASSERT_GT(heading(c), 1.5f);

    // The player only steers, the gas held for them: that alone has to get the car going again.
    c.throttleInput = 1;
    c.steerInput = -1;
    float elapsed = 0;
    // Steering left brings the heading down from about 1.57 towards 0. The cap lies above the 3 s
    // limit, so a stuck car ends the loop and fails the check.
    while (heading(c) > 0.1f && elapsed < 4) {
        run(engine::Engine::fixedStep);
        elapsed += engine::Engine::fixedStep;
    }
    EXPECT_LT(elapsed, 3.0f) << "turned back to the road";
    c.steerInput = 0;
    run(2);
    EXPECT_LT(std::abs(heading(c)), 0.5f);
    EXPECT_GT(c.speedKmh(), 30.0f);
    // Still on the road side of the rail's centre line, so it did not turn by passing through.
    EXPECT_LT(position(c).x, 6.0f);
    EXPECT_NEAR(c.object().transform().up().y, 1.0f, 1e-4f);
}

// The sides are 4 m apart and close at 15 m/s, so they meet after about 0.27 s. Both start at 20
// m/s along z, which keeps the rammer alongside until then. It comes from +x, so the car must end
// up at negative x.
TEST_F(Driving, ShovedByACarFromTheSideItMovesOverAndStaysUpright) {
    VehicleController& c = car();
    c.body()->setVelocity({0, 0, 20});
    c.throttleInput = 0.3f;
    Object& rammer = box("rammer", {6, 0.75f, 0.5f}, {2, 1.4f, 4.5f}, Motion::Dynamic);
    physics_test::PhysicsScene::bodyOf(rammer).mass = 2000;
    physics_test::PhysicsScene::bodyOf(rammer).setVelocity({-15, 0, 20});

    run(2);
    EXPECT_LT(position(c).x, -0.5f);
    EXPECT_NEAR(c.object().transform().up().y, 1.0f, 1e-4f);
    EXPECT_GT(c.speedKmh(), 40.0f);
}

// Four wheels each give a force of torque / radius; divided by the mass this is the deceleration
// a, and the stopping distance is v * v / (2 * a). At 30 m/s and an a of 10, for example, that
// would be 45 m.
TEST_F(Driving, BrakesWithTheDecelerationOfItsBrakeTorque) {
    VehicleController& c = car();
    c.body()->setVelocity({0, 0, 30});
    run(0.2f);
    const float startZ = position(c).z;
    // Read after the car has settled, since rolling for 0.2 s may already have changed the 30 m/s
    // it was given.
    const float startSpeed = c.body()->velocity().z;
    c.brakeInput = 1;
    run(0.5f);
    EXPECT_TRUE(c.braking());
    // Holding the brake after the stop makes the car back up, so its final position would
    // understate the distance. The largest z reached is the stopping point.
    float furthest = 0;
    for (int i = 0; i < 250; ++i) {
        run(engine::Engine::fixedStep);
        furthest = std::max(furthest, position(c).z - startZ);
    }
    const float deceleration = 4 * c.brakeTorque / (c.wheelRadius * c.body()->mass);
    EXPECT_NEAR(furthest, startSpeed * startSpeed / (2 * deceleration), 1.0f);
    EXPECT_LE(c.body()->velocity().z, 0.0f);  // stopped, then backing up
    EXPECT_GT(c.body()->velocity().z, -c.reverseSpeed / kmh - 0.1f);
}

// The boost is 50 m/s over the top speed. Less than 10 of that may go in the first second, yet
// after 20 more the car must be back at its top speed.
TEST_F(Driving, ABoostAboveTheTopSpeedFadesRatherThanStopping) {
    VehicleController& c = car();
    c.throttleInput = 1;
    const float top = c.maxSpeed / kmh;
    c.body()->setVelocity({0, 0, top + 50});
    run(1);
    EXPECT_GT(c.body()->velocity().z, top + 40);
    run(20);
    EXPECT_NEAR(c.body()->velocity().z, top, 0.5f);
}

TEST_F(Driving, PublishesTheBodyOfTheLastCreatedControllerUntilItGoes) {
    VehicleController& first = car("first");
    EXPECT_EQ(VehicleController::lastCreatedBody, first.body());
    VehicleController& second = car("second", {5, 0.05f, 0});
    EXPECT_EQ(VehicleController::lastCreatedBody, second.body());
    // The first car still exists, but the pointer becomes null and does not fall back to it.
    engine_.destroy(second.object());
    steps(1);
    EXPECT_EQ(VehicleController::lastCreatedBody, nullptr);
}

/// What each gameplay handler event leaves switched on, from a car with both switches off or both on
/// (whichever the event would change), so a switch it must leave alone shows when it is touched.
struct EventCase {
    const char* name;
    void (VehicleController::*event)();
    // Starting value for both switches. A row where one result equals it checks that the event
    // leaves that switch alone.
    bool startOn;
    bool canControl, engineRunning;
};
void PrintTo(const EventCase& event, std::ostream* out) { *out << event.name; }

class HandlerEvents : public Driving, public testing::WithParamInterface<EventCase> {};

// The spawned row starts with both off and expects only the engine on; the disabled row starts
// with both on and expects only control to go.
TEST_P(HandlerEvents, SetTheInputAndEngineSwitches) {
    VehicleController& c = car();
    c.setEngineRunning(GetParam().startOn);
    c.setCanControl(GetParam().startOn);
    (c.*GetParam().event)();
    EXPECT_EQ(c.canControl, GetParam().canControl);
    EXPECT_EQ(c.engineRunning, GetParam().engineRunning);
}

INSTANTIATE_TEST_SUITE_P(Events, HandlerEvents,
                         testing::Values(EventCase{"spawned", &VehicleController::onPlayerSpawned, false, false, true},
                                         EventCase{"disabled", &VehicleController::onPlayerDisabled, true, false, true},
                                         EventCase{"enabled", &VehicleController::onPlayerEnabled, false, true, true},
                                         EventCase{"crashed", &VehicleController::onPlayerCrashed, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Driving, WithTheEngineOffTheThrottleDoesNothing) {
    VehicleController& c = car();
    c.setEngineRunning(false);
    c.throttleInput = 1;
    run(2);
    // Leaves a little room for movement as the car settles onto the road.
    EXPECT_LT(c.speedKmh(), 0.5f);
}

TEST_F(Driving, FindsItsPointsByNameAndTakesItsCentreOfMassFromOne) {
    VehicleController& c = car();
    // These stop the test on a null pointer, as the names are read through them next.
    ASSERT_NE(c.hoodCamera, nullptr);
    ASSERT_NE(c.thirdPersonCamera, nullptr);
    EXPECT_EQ(c.hoodCamera->name(), "hood camera");
    EXPECT_EQ(c.thirdPersonCamera->name(), "third person camera");
    steps(1);
    // Equals the local position of the COM child, compared after a step has run.
    EXPECT_EQ(c.body()->localCenterOfMass(), (Vec3{0, 0.45f, 0.2f}));
    const Vec3 com = c.centerOfMassPosition();
    EXPECT_NEAR(com.y - position(c).y, 0.45f, 1e-4f);
}

TEST_F(Driving, HeadlightSwitchesAndBrakingLightTheLamps) {
    VehicleController& c = car();
    Object& lamps = engine_.createObject("lamps", &c.object());
    auto& head = lamps.addComponent<engine::Light>();
    auto& brake = engine_.createObject("brake lamp", &c.object()).addComponent<engine::Light>();
    c.headLights = {&head};
    c.brakeLights = {&brake};

    // Lamp intensities are read after one step, so each change has had a step to reach them.
    const auto frameThen = [&] {
        steps(1);
        return std::pair{head.intensity, brake.intensity};
    };
    EXPECT_EQ(frameThen(), (std::pair{0.0f, 0.0f}));
    // Headlights also bring the brake lamp to a dim 0.3. High beam wins while low beam is still
    // on, and braking then raises the brake lamp to 1.
    c.setLowBeamHeadlights(true);
    EXPECT_EQ(frameThen(), (std::pair{c.lowBeamIntensity, 0.3f}));
    c.setHighBeamHeadlights(true);
    EXPECT_EQ(frameThen(), (std::pair{c.highBeamIntensity, 0.3f}));
    c.body()->setVelocity({0, 0, 20});
    c.brakeInput = 1;
    EXPECT_EQ(frameThen(), (std::pair{c.highBeamIntensity, 1.0f}));
}

TEST_F(Driving, TheDashboardShowsTheNewestCarsSpeed) {
    Object& panel = engine_.createObject("dashboard");
    auto& text = panel.addComponent<engine::Text>();
    auto& dashboard = panel.addComponent<vehicle::VehicleDashboard>();
    dashboard.speedText = &text;
    steps(1);
    EXPECT_EQ(text.text, "0");

    VehicleController& c = car();
    // Sent once the car exists, so that there is a newest car to show; 25 m/s should then read
    // about 90.
    dashboard.onPlayerSpawned();
    c.body()->setVelocity({0, 0, 25});
    steps(2);
    EXPECT_EQ(text.text, std::to_string(dashboard.shownSpeed()));
    EXPECT_NEAR(dashboard.shownSpeed(), 90, 1);
}

TEST_F(Driving, TheSoundFactoryMakesAChildSoundSource) {
    VehicleController& c = car();
    vehicle::SoundSettings settings;
    settings.clip = "engine";
    settings.loop = true;
    settings.playNow = true;
    settings.nearDistance = 2;
    settings.farDistance = 5;
    settings.localPosition = {0, 3, -8};
    engine::AudioSource& source = vehicle::SoundSourceFactory::create(c.object(), "Engine Sound", settings);
    EXPECT_EQ(source.object().name(), "Engine Sound");
    EXPECT_EQ(source.object().parent(), &c.object());
    // The offset is relative to the car, so the sound source moves along with it.
    EXPECT_EQ(source.object().transform().localPosition(), (Vec3{0, 3, -8}));
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.loop);
    EXPECT_EQ(source.clip, "engine");
    EXPECT_EQ(source.farDistance, 5.0f);
}

}  // namespace
}  // namespace vehicle_test
