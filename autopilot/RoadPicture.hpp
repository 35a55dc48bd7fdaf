#pragma once

#include <span>
#include <vector>

namespace autopilot {

/// A car on the road as the driver sees it: where it is, how it moves, how big it is.
struct Mover {
    enum class Kind { Traffic, Enemy, Truck };
    Kind kind = Kind::Traffic;
    float x = 0, z = 0, sidewaysSpeed = 0, speed = 0;
    float halfWidth = 1, halfLength = 2.25f;
    /// Something is close in front of it in its lane: it is about to swerve to a lane beside.
    bool aboutToSwerve = false;
};

/// An enemy bullet in flight or stopped on the road (it still hurts where it lies).
struct Shot {
    float x = 0, z = 0, speed = 0;
    float life = 1;  // seconds until it is gone
};

/// Something worth driving through (a positive worth) or keeping clear of (a negative one).
struct Item {
    float x = 0, z = 0, speed = 0;
    float halfWidth = 1.6f, halfLength = 1.6f;
    float worth = 0;
};

/// Everything the driver takes into account in one frame, in world units along the road (+z).
struct RoadPicture {
    float x = 0, z = 0, sidewaysSpeed = 0, speed = 0;
    float halfWidth = 1, halfLength = 2.25f;
    std::vector<float> lanes;  // lane centres, increasing
    std::vector<Mover> cars;
    std::vector<Shot> shots;
    std::vector<Item> items;
    /// The ram is armed: other cars are passable and an enemy touched is destroyed.
    bool ramArmed = false;
    /// Where the driver wants to be across the road beyond what it plans in detail, and how much.
    float aimX = 0, aimWeight = 0;
};

/// Where a car will be across the road after `seconds`: a lane change under way ends on the next
/// lane centre.
float predictedX(const Mover& car, float seconds, std::span<const float> lanes);

/// Whether `car` has another car of `cars` close in front of it in its lane, as its sensing sees.
bool blockedAhead(const Mover& car, std::span<const Mover> cars);

}  // namespace autopilot
