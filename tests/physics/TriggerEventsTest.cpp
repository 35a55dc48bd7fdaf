#include "tests/physics/PhysicsScene.hpp"

namespace physics_test {
namespace {

class TriggerEvents : public PhysicsScene {};

TEST_F(TriggerEvents, EnterThenStayEveryStepThenExitOnBothSides) {
    Object& zone = box("zone", {0, 0, 0}, {2, 2, 2}, Motion::Static, true);
    Object& mover = box("mover", {10, 0, 0}, {1, 1, 1}, Motion::Kinematic);
    ContactLog& zoneLog = logOn(zone);
    ContactLog& moverLog = logOn(mover);

    steps(2);
    EXPECT_EQ(zoneLog.take(), Lines{});
    mover.transform().setPosition({0.5f, 0, 0});
    steps(3);
    mover.transform().setPosition({10, 0, 0});
    steps(2);

    EXPECT_EQ(zoneLog.take(), (Lines{"enter mover", "stay mover", "stay mover", "stay mover", "exit mover"}));
    EXPECT_EQ(moverLog.take(), (Lines{"enter zone", "stay zone", "stay zone", "stay zone", "exit zone"}));
}

// Colliders that leave between two steps are settled together before the next; the exits still
// come in the order they left, and none for one destroyed meanwhile.
TEST_F(TriggerEvents, CollidersLeavingBetweenStepsExitInTheOrderTheyLeftAndADestroyedOneSilently) {
    Object& car = box("car", {0, 0, 0}, {1, 1, 1}, Motion::Kinematic);
    Object& a = box("a", {0, 0, 0}, {2, 2, 2}, Motion::Static, true);
    Object& b = box("b", {0, 0, 0}, {2, 2, 2}, Motion::Static, true);
    Object& c = box("c", {0, 0, 0}, {2, 2, 2}, Motion::Static, true);
    ContactLog& carLog = logOn(car);
    steps(2);
    EXPECT_EQ(carLog.take(), (Lines{"enter a", "stay a", "enter b", "stay b", "enter c", "stay c", "stay a", "stay b", "stay c"}));

    c.setActive(false);
    a.setActive(false);
    b.setActive(false);
    engine_.destroy(b);
    engine_.frame(engine::Engine::fixedStep / 4);  // no step; b goes at the frame's end
    steps(1);
    EXPECT_EQ(carLog.take(), (Lines{"exit c", "exit a"}));

    a.setActive(true);
    steps(1);
    EXPECT_EQ(carLog.take(), (Lines{"enter a", "stay a"}));
}

TEST_F(TriggerEvents, ReachTheBodyObjectOfAChildCollider) {
    Object& car = engine_.createObject("car");
    car.addComponent<RigidBody>().isKinematic = true;
    Object& sensor = box("sensor", {0, 0, 3}, {2, 1, 4}, Motion::Static, true, &car);
    ContactLog& carLog = logOn(car);
    ContactLog& sensorLog = logOn(sensor);
    box("other", {0, 0, 3}, {1, 1, 1}, Motion::Kinematic);

    steps(1);
    EXPECT_EQ(carLog.take(), (Lines{"enter other", "stay other"}));
    EXPECT_EQ(sensorLog.take(), (Lines{"enter other", "stay other"}));
    EXPECT_EQ(colliderOf(sensor).attachedBody(), &bodyOf(car));
}

TEST_F(TriggerEvents, MovingTheBodyMovesItsChildTrigger) {
    Object& car = engine_.createObject("car");
    car.addComponent<RigidBody>().isKinematic = true;
    Object& sensor = box("sensor", {0, 0, 0}, {1, 1, 1}, Motion::Static, true, &car);
    ContactLog& log = logOn(sensor);
    box("cone", {0, 0, 20}, {1, 1, 1}, Motion::Static);

    steps(1);
    car.transform().setPosition({0, 0, 20});
    steps(1);
    EXPECT_EQ(log.take(), (Lines{"enter cone", "stay cone"}));
}

/// What the other side hears when one side leaves the world mid-overlap.
struct Departure {
    const char* name;
    void (*leave)(Object& mover);
    void (*comeBack)(Object& mover);
};
void PrintTo(const Departure& departure, std::ostream* out) { *out << departure.name; }

class TriggerDeparture : public TriggerEvents, public testing::WithParamInterface<Departure> {};

TEST_P(TriggerDeparture, GivesOneExitAndThenNothingUntilItOverlapsAgain) {
    Object& zone = box("zone", {0, 0, 0}, {2, 2, 2}, Motion::Static, true);
    Object& mover = box("mover", {0, 0, 0}, {1, 1, 1}, Motion::Kinematic);
    ContactLog& zoneLog = logOn(zone);
    steps(2);
    ASSERT_EQ(zoneLog.take(), (Lines{"enter mover", "stay mover", "stay mover"}));

    GetParam().leave(mover);
    steps(3);
    EXPECT_EQ(zoneLog.take(), Lines{"exit mover"});

    // Back, but somewhere else: it starts fresh, with no exit or enter for the old place.
    mover.transform().setPosition({10, 0, 0});
    GetParam().comeBack(mover);
    steps(2);
    EXPECT_EQ(zoneLog.take(), Lines{});

    mover.transform().setPosition({0, 0, 0});
    steps(1);
    EXPECT_EQ(zoneLog.take(), (Lines{"enter mover", "stay mover"}));
}

INSTANTIATE_TEST_SUITE_P(
    Departures, TriggerDeparture,
    testing::Values(Departure{"deactivated", [](Object& o) { o.setActive(false); }, [](Object& o) { o.setActive(true); }},
                    Departure{"colliderDisabled", [](Object& o) { o.getComponent<BoxCollider>()->setEnabled(false); },
                              [](Object& o) { o.getComponent<BoxCollider>()->setEnabled(true); }},
                    // Left without a body the mover is a static collider, which a static trigger never meets.
                    Departure{"bodyDisabled", [](Object& o) { o.getComponent<RigidBody>()->setEnabled(false); },
                              [](Object& o) { o.getComponent<RigidBody>()->setEnabled(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

/// Deactivates its own object when it enters a trigger, as a pick-up or a bullet does.
class LeaveOnEnter : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void onTriggerEnter(engine::Collider&) override { object().setActive(false); }
};
const engine::ComponentType LeaveOnEnter::Type = engine::ComponentType::of<LeaveOnEnter>("LeaveOnEnter");

TEST_F(TriggerEvents, AHandlerDeactivatingItsObjectCutsTheContactShort) {
    Object& zone = box("zone", {0, 0, 0}, {2, 2, 2}, Motion::Static, true);
    Object& mover = box("mover", {0, 0, 0}, {1, 1, 1}, Motion::Kinematic);
    ContactLog& zoneLog = logOn(zone);
    mover.addComponent<LeaveOnEnter>();

    steps(3);
    // The zone is told first (registered first); the mover then leaves before the stay.
    EXPECT_EQ(zoneLog.take(), (Lines{"enter mover", "exit mover"}));
    EXPECT_FALSE(mover.activeSelf());
}

/// Turns the other side's collider into a trigger on contact, as the nitrous makes cars passable.
class MakePassable : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }
    void onCollisionEnter(const engine::Collision& collision) override {
        static_cast<BoxCollider*>(collision.collider)->setTrigger(true);
    }
};
const engine::ComponentType MakePassable::Type = engine::ComponentType::of<MakePassable>("MakePassable");

TEST_F(TriggerEvents, TriggerFlagChangesMidOverlapSwitchBetweenCollisionAndTrigger) {
    Object& car = box("car", {0, 0, 0}, {1, 1, 1}, Motion::Dynamic);
    Object& wall = box("wall", {0, 0, 0.5f}, {1, 1, 1}, Motion::Static);
    bodyOf(car).constraints = 126;  // held in place, so the overlap lasts
    ContactLog& carLog = logOn(car);

    steps(1);
    EXPECT_EQ(carLog.take(), Lines{"hit wall"});
    colliderOf(wall).setTrigger(true);
    steps(2);
    EXPECT_EQ(carLog.take(), (Lines{"enter wall", "stay wall", "stay wall"}));
    colliderOf(wall).setTrigger(false);
    steps(1);
    EXPECT_EQ(carLog.take(), (Lines{"exit wall", "hit wall"}));
}

TEST_F(TriggerEvents, AHandlerMayToggleTheTriggerFlagDuringDispatch) {
    Object& car = box("car", {0, 0, 0}, {1, 1, 1}, Motion::Dynamic);
    Object& traffic = box("traffic", {0, 0, 0.5f}, {1, 1, 1}, Motion::Static);
    bodyOf(car).constraints = 126;
    car.addComponent<MakePassable>();
    ContactLog& trafficLog = logOn(traffic);

    steps(3);
    EXPECT_EQ(trafficLog.take(), (Lines{"hit car", "enter car", "stay car", "stay car"}));
    EXPECT_TRUE(colliderOf(traffic).isTrigger());
}

// A body whose only collider is a trigger (a car made passable) meets nothing itself, yet still moves
// its trigger through what it passes; made solid again, it is met and hits as before.
TEST_F(TriggerEvents, APassableCarCarriesItsTriggerThroughAZoneAndComesBackSolid) {
    Object& car = box("car", {0, 0, 0}, {1, 1, 1}, Motion::Dynamic, true);
    Object& zone = box("zone", {0, 0, 5}, {1, 1, 1}, Motion::Static, true);
    box("wall", {0, 0, 16}, {4, 4, 1}, Motion::Static);
    ContactLog& zoneLog = logOn(zone);
    ContactLog& carLog = logOn(car);
    const auto carSeen = [&](physics::TriggerQuery triggers) {
        const auto hit = world_.raycast({-5, 0, car.transform().position().z}, {1, 0, 0}, 10, ~0u, triggers);
        return hit && hit->collider == &colliderOf(car);
    };

    bodyOf(car).setVelocity({0, 0, 25});  // half a metre a step
    steps(1);
    EXPECT_TRUE(carSeen(physics::TriggerQuery::Hit));
    EXPECT_FALSE(carSeen(physics::TriggerQuery::Ignore));
    // Through the zone (its front reaches it at 4.5 m, its back leaves at 5.5 m): entered once, stayed
    // in on every step of the way, left once.
    Lines heard;
    for (int i = 0; i < 20; ++i) {
        steps(1);
        for (const std::string& line : zoneLog.take()) heard.push_back(line + " at " + std::to_string(i));
    }
    ASSERT_GE(heard.size(), 4u);
    EXPECT_EQ(heard.front().rfind("enter car at ", 0), 0u) << heard.front();
    EXPECT_EQ(heard.back().rfind("exit car at ", 0), 0u) << heard.back();
    for (std::size_t i = 1; i + 1 < heard.size(); ++i) EXPECT_EQ(heard[i].rfind("stay car at ", 0), 0u) << heard[i];
    const Lines carHeard = carLog.take();
    EXPECT_EQ(carHeard.size(), heard.size());
    EXPECT_EQ(carHeard.back(), "exit zone");
    EXPECT_GT(car.transform().position().z, 9.0f);

    colliderOf(car).setTrigger(false);
    steps(1);
    EXPECT_TRUE(carSeen(physics::TriggerQuery::Ignore));
    steps(20);
    EXPECT_EQ(carLog.take(), Lines{"hit wall"});
    EXPECT_LT(car.transform().position().z, 15.5f);
}

TEST_F(TriggerEvents, TwoStaticCollidersNeverMeetButAMovedStaticTriggerMeetsABody) {
    Object& pickup = box("pickup", {0, 0, 30}, {1, 1, 1}, Motion::Static, true);
    box("road", {0, 0, 0}, {10, 1, 100}, Motion::Static);
    Object& car = box("car", {0, 2, 0}, {1, 1, 1}, Motion::Kinematic);
    ContactLog& log = logOn(pickup);

    steps(1);
    EXPECT_EQ(log.take(), Lines{});  // it lies inside the road, which has no body
    pickup.transform().setPosition(car.transform().position());
    steps(1);
    EXPECT_EQ(log.take(), (Lines{"enter car", "stay car"}));
}

TEST_F(TriggerEvents, LayersThatDoNotCollideGiveNoEvents) {
    Object& zone = box("zone", {0, 0, 0}, {2, 2, 2}, Motion::Static, true);
    Object& mover = box("mover", {0, 0, 0}, {1, 1, 1}, Motion::Kinematic);
    zone.setLayer(11);
    mover.setLayer(14);
    world_.setLayersCollide(11, 14, false);
    ContactLog& log = logOn(zone);

    steps(2);
    EXPECT_EQ(log.take(), Lines{});
    world_.setLayersCollide(14, 11, true);
    steps(1);
    EXPECT_EQ(log.take(), (Lines{"enter mover", "stay mover"}));
    mover.setLayer(15);
    world_.setLayersCollide(11, 15, false);
    steps(1);
    EXPECT_EQ(log.take(), Lines{"exit mover"});
}

// The broadphase keeps no pair the rules rule out: a car's sensor and its own body, two static
// boxes, layers kept apart; what it keeps are the pairs the narrowphase must look at.
TEST_F(TriggerEvents, TheBroadphaseKeepsOnlyPairsThatMayMeet) {
    Object& car = box("car", {0, 0.5f, 0}, {2, 1, 4}, Motion::Dynamic);
    box("sensor", {0, 0, 4}, {2, 1, 8}, Motion::Static, true, &car);
    box("road", {0, -0.5f, 0}, {10, 1, 100}, Motion::Static);
    box("rail", {0, -0.5f, 0}, {1, 1, 100}, Motion::Static);
    Object& cone = box("cone", {0, 0.5f, 6}, {1, 1, 1}, Motion::Static);

    steps(1);
    // car–road, car–rail, sensor–road, sensor–rail, sensor–cone: not sensor–car, road–rail, road–cone.
    EXPECT_EQ(world_.broadphasePairs(), 5);
    cone.setLayer(12);
    world_.setLayersCollide(0, 12, false);
    steps(1);
    EXPECT_EQ(world_.broadphasePairs(), 4);
}

/// A bullet at 330 units per second covers 6.6 units per step, more than the 4 units of the car it
/// must not pass unseen; the starting place shifts where the steps fall.
struct FastBullet {
    float startZ;
    bool withBody;
};

void PrintTo(const FastBullet& b, std::ostream* out) {
    *out << "from z " << b.startZ << (b.withBody ? " with a kinematic body" : " without a body");
}

class FastBulletThroughCar : public PhysicsScene, public testing::WithParamInterface<FastBullet> {};

TEST_P(FastBulletThroughCar, EntersTheCarTriggerOnce) {
    const float perStep = 330.0f * engine::Engine::fixedStep;
    Object& car = box("car", {0, 0.75f, 0}, {2, 1.5f, 4}, Motion::Dynamic);
    bodyOf(car).constraints = 126;
    ContactLog& carLog = logOn(car);
    Object& bullet = box("bullet", {0, 0.75f, GetParam().startZ}, {0.1f, 0.1f, 0.5f},
                         GetParam().withBody ? Motion::Kinematic : Motion::Static, true);

    for (int i = 0; i < 12; ++i) {
        steps(1);
        bullet.transform().translate({0, 0, perStep});
    }
    const Lines lines = carLog.take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "enter bullet"), 1) << testing::PrintToString(lines);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "exit bullet"), 1) << testing::PrintToString(lines);
}

INSTANTIATE_TEST_SUITE_P(StartingPlaces, FastBulletThroughCar,
                         testing::Values(FastBullet{-20.0f, true}, FastBullet{-21.1f, true}, FastBullet{-22.3f, true},
                                         FastBullet{-23.9f, true}, FastBullet{-20.0f, false},
                                         FastBullet{-22.3f, false}));

}  // namespace
}  // namespace physics_test
