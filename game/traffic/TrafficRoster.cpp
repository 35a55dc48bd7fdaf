#include "game/traffic/TrafficRoster.hpp"

#include <algorithm>

namespace game {

void TrafficRoster::reset(std::size_t cars) {
    state_.assign(cars, none);
    onRoad_.clear();
    fresh_.clear();
    waiting_.clear();
    // Room for every car now, so that the frames allocate nothing.
    onRoad_.reserve(cars);
    fresh_.reserve(cars);
    waiting_.reserve(cars);
    roadSlot_.assign(cars, 0);
    listed_.assign(cars, false);
    waitingAt_.assign(cars, 0);
}

void TrafficRoster::cameOnRoad(std::uint32_t car) {
    if (car >= size() || state_[car] == driving) return;
    leave(car);
    state_[car] = driving;
    roadSlot_[car] = static_cast<std::uint32_t>(onRoad_.size());
    onRoad_.push_back(car);
}

void TrafficRoster::park(std::uint32_t car) {
    if (car >= size()) return;
    leave(car);
    state_[car] = pending;
    if (listed_[car]) return;
    listed_[car] = true;
    fresh_.push_back(car);
}

void TrafficRoster::forget(std::uint32_t car) {
    if (car < size()) leave(car);
}

void TrafficRoster::parkedOutside(float cameraZ, float behind, float ahead, std::vector<std::uint32_t>& cars) const {
    // As the pool tests each car: behind when the camera is past z + behind, short when below z - ahead.
    auto first = waiting_.begin();
    for (; first != waiting_.end() && cameraZ > first->z + behind; ++first) cars.push_back(first->car);
    for (auto last = waiting_.end(); last != first && cameraZ < (last - 1)->z - ahead; --last) cars.push_back((last - 1)->car);
}

void TrafficRoster::wait(std::uint32_t car, float z) {
    const Waiting entry{z, car};
    waiting_.insert(std::upper_bound(waiting_.begin(), waiting_.end(), entry), entry);
    waitingAt_[car] = z;
    state_[car] = waiting;
}

void TrafficRoster::leave(std::uint32_t car) {
    if (state_[car] == driving) {
        const std::uint32_t slot = roadSlot_[car];
        onRoad_[slot] = onRoad_.back();
        roadSlot_[onRoad_[slot]] = slot;
        onRoad_.pop_back();
    } else if (state_[car] == waiting) {
        const Waiting entry{waitingAt_[car], car};
        const auto at = std::lower_bound(waiting_.begin(), waiting_.end(), entry);
        if (at != waiting_.end() && at->car == car) waiting_.erase(at);
    }
    state_[car] = none;  // a pending car stays listed in fresh_ until the next settle passes it by
}

}  // namespace game
