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
        float first = 0, second = 0;  // where it steers for, before and after its switch
        int switchTime = -1;          // index into the switch times, or -1 for keeping the first
        std::size_t keep = 0;         // the run that keeps its first target
        int from = 0;                 // the step it is driven from
        float target = 0;
        float x = 0, sideways = 0;
        Outcome outcome;
        std::vector<char> touched;  // what it already ran into
    };

    void predict(const RoadPicture& picture);
    void addFirsts(const RoadPicture& picture);
    void addFirst(float first);
    void addRuns(const RoadPicture& picture);
    /// Starts `run` at step `from` where `keep` is, steering for its second target.
    static void turn(Run& run, const Run& keep, int from);
    /// Drives every run started by then from step `from` to step `to`.
    void drive(const RoadPicture& picture, int from, int to);
    void advance(const RoadPicture& picture, Run& run, int s) const;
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
    std::vector<Run> runs_;                // every manoeuvre, in the order they are weighed
    std::array<int, 2> switchSteps_{};     // the first step after each switch time
    float previousTarget_ = 1e9f;
};

}  // namespace autopilot
