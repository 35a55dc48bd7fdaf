#pragma once

#include <cstdint>
#include <vector>

namespace game {

/// Which cars of the traffic pool are on the road and where the parked ones wait, so that a frame
/// looks only at the cars on the road and at the parked ones the camera has left behind or is far
/// short of: the parked ones are kept sorted along the road. Cars are known by their place in the
/// pool. A parked car's place is read when the roster next settles (so code that parks a car and
/// then moves it, in the same frame, is followed); from then on it stays there until it is back on
/// the road or parked anew.
class TrafficRoster {
public:
    /// `cars` cars, none on the road or parked yet.
    void reset(std::size_t cars);
    std::size_t size() const { return state_.size(); }

    void cameOnRoad(std::uint32_t car);
    /// Off the road (again, if it is moved while off it by the pool).
    void park(std::uint32_t car);
    /// Neither on the road nor parked any more (a car gone from the pool).
    void forget(std::uint32_t car);
    /// Each car parked since the last settle put in its place along the road, `zOf(car)`.
    template <class ZOf>
    void settle(ZOf&& zOf) {
        for (const std::uint32_t car : fresh_) {
            listed_[car] = false;
            if (state_[car] == pending) wait(car, zOf(car));
        }
        fresh_.clear();
    }

    const std::vector<std::uint32_t>& onRoad() const { return onRoad_; }
    /// Appends the settled parked cars waiting outside the window of the camera at `cameraZ`: those
    /// it has passed by more than `behind`, and those it is more than `ahead` short of.
    void parkedOutside(float cameraZ, float behind, float ahead, std::vector<std::uint32_t>& cars) const;
    bool parked(std::uint32_t car) const { return state_[car] == waiting || state_[car] == pending; }

private:
    enum State : std::uint8_t { none, driving, pending, waiting };
    struct Waiting {
        float z;
        std::uint32_t car;
        bool operator<(const Waiting& other) const { return z < other.z || (z == other.z && car < other.car); }
    };

    void wait(std::uint32_t car, float z);
    void leave(std::uint32_t car);

    std::vector<State> state_;
    std::vector<std::uint32_t> onRoad_;    // in no particular order
    std::vector<std::uint32_t> roadSlot_;  // each car's place in onRoad_
    std::vector<std::uint32_t> fresh_;     // parked since the last settle
    std::vector<bool> listed_;             // in fresh_
    std::vector<Waiting> waiting_;         // the settled parked cars, sorted along the road
    std::vector<float> waitingAt_;         // each settled car's z in waiting_
};

}  // namespace game
