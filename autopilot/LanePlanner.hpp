#pragma once

#include <array>
#include <vector>

#include "autopilot/RoadPicture.hpp"

namespace autopilot {

/// What the planner settled on for this frame.
struct LanePlan {
    float targetX = 0;  // where across the road to steer for now
    float cost = 0;
    /// The plan still runs into this traffic car (an index into the picture's cars), or -1: worth
    /// shooting out of the way.
    int rammedTraffic = -1;
};

/// Chooses where across the road to drive by trying a few manoeuvres a couple of seconds ahead:
/// keep a lane, change to another now, or change once now and again later. Each is driven through
/// with the car's own limits across the road against the other cars moving on as they are seen to
/// move, and costs what it runs into (traffic, enemy fire, the lane in front of an enemy), less what
/// it collects (pick-ups, the ramp, an enemy rammed while the ram is armed), plus its distance from
/// the aim.
class LanePlanner {
public:
    LanePlan choose(const RoadPicture& picture);

    /// The sideways speed the driver asks for at `offset` from where it steers for: as fast as the
    /// grip lets it stop on the spot. The steering and the planner share it.
    static float sidewaysSpeedFor(float offset);
    /// The most sideways acceleration the tyres give, units per second squared.
    static constexpr float grip = 9.0f;

private:
    struct Outcome {
        float cost = 0;
        int rammedTraffic = -1;
    };
    /// A manoeuvre driven through up to some step: where the car is, how it moves, what it cost.
    struct Run {
        float x = 0, sideways = 0;
        Outcome outcome;
        std::vector<char> touched;  // what it already ran into
    };

    void predict(const RoadPicture& picture);
    void addFirsts(const RoadPicture& picture);
    void addFirst(float first);
    void start(const RoadPicture& picture, Run& run) const;
    /// Drives `run` on from step `from` to step `to` steering for `target`.
    void drive(const RoadPicture& picture, Run& run, int from, int to, float target) const;
    void consider(const RoadPicture& picture, float first, float second, Outcome outcome, LanePlan& best) const;
    /// A near car close enough along the road at one step to cost something, whatever the
    /// manoeuvre: in an enemy's sight, or within reach of a contact.
    struct Contact {
        int near = 0;  // index into near_
        float x = 0;   // where it is across the road then
        bool inSight = false, inReach = false;
    };

    /// Adds how close `car` comes along the road at each step; false, adding nothing, if never.
    bool addCloseness(const RoadPicture& picture, const Mover& car);
    void findContacts(const RoadPicture& picture);
    /// The shots and items close enough along the road at each step to be run into.
    void findShotsAndItems(const RoadPicture& picture);

    std::vector<float> firsts_;  // where across the road a manoeuvre steers for first
    std::vector<int> near_;          // indices of the cars close enough to matter
    std::vector<char> closeness_;     // per near car, per step
    std::vector<Contact> contacts_;   // per step, in the order of near_
    std::vector<std::size_t> stepContacts_;  // where each step's contacts begin, and the end
    std::vector<std::size_t> shotsNear_, itemsNear_;    // per step, indices into the picture's
    std::vector<std::size_t> stepShots_, stepItems_;    // where each step's begin, and the end
    std::vector<float> weights_;                        // per step: what a cost then counts
    Run keep_;                             // keeping to the first target
    std::array<Run, 2> switched_;          // keeping to it up to each switch time, then turning
    std::array<int, 2> switchSteps_{};     // the first step after each switch time
    Run turning_;                          // the manoeuvre being driven after a switch
    float previousTarget_ = 1e9f;
};

}  // namespace autopilot
