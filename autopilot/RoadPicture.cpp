#include "autopilot/RoadPicture.hpp"

#include <algorithm>
#include <cmath>

namespace autopilot {

namespace {

// Slower than this across the road a car keeps its lane.
constexpr float drifting = 0.4f;
// A car senses three of its lengths ahead of its nose.
constexpr float sensedLengths = 3;

}  // namespace

float predictedX(const Mover& car, float seconds, std::span<const float> lanes) {
    const float moved = car.x + car.sidewaysSpeed * seconds;
    if (std::abs(car.sidewaysSpeed) < drifting || lanes.empty()) return car.x;
    // It stops on the first lane centre ahead of it in the way it moves.
    if (car.sidewaysSpeed > 0) {
        const auto next = std::upper_bound(lanes.begin(), lanes.end(), car.x + 0.3f);
        return next == lanes.end() ? moved : std::min(moved, *next);
    }
    const auto next = std::lower_bound(lanes.begin(), lanes.end(), car.x - 0.3f);
    return next == lanes.begin() ? moved : std::max(moved, *(next - 1));
}

bool blockedAhead(const Mover& car, std::span<const Mover> cars) {
    const float front = car.z + car.halfLength;
    const float reach = front + sensedLengths * 2 * car.halfLength;
    return std::ranges::any_of(cars, [&](const Mover& other) {
        if (&other == &car) return false;
        const float rear = other.z - other.halfLength;
        return rear < reach && other.z + other.halfLength > front &&
               std::abs(other.x - car.x) < car.halfWidth + other.halfWidth;
    });
}

}  // namespace autopilot
