#include "autopilot/LanePlanner.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>

namespace autopilot {

namespace {

constexpr float horizon = 2.5f;
constexpr float step = 0.05f;
constexpr int steps = static_cast<int>(horizon / step + 0.5f);
constexpr std::array<float, 2> switchTimes = {0.6f, 1.2f};

// The steering law: sideways speed per unit off the aim near it, and its most.
constexpr float nearGain = 3.0f;
constexpr float mostSideways = 12.0f;
// Braking across the road is planned a little gentler than the grip allows.
constexpr float plannedGrip = 0.75f * LanePlanner::grip;

// What things cost, in hundredths of the health bar (which holds 500) or their like.
constexpr float trafficCrash = 100;   // 0.5 of the bar, the speed lost and the car knocked aside
constexpr float enemyCrash = 40;      // no health, but knocked aside beside an armed car
constexpr float truckCrash = 60;
constexpr float shotHit = 60;         // 0.3 of the bar
constexpr float inFrontOfEnemy = 300; // a second in an enemy's sight: several of its shots
constexpr float enemyRammed = 120;
constexpr float closePass = 15;       // a second alongside with less than a metre to spare
constexpr float swerveRisk = 0.4f;    // a car about to swerve goes this way at this chance
constexpr float roadEdge = 5.3f;
constexpr float offRoad = 200;
constexpr float laneChange = 0.5f;
constexpr float keepPlan = 2.0f;
constexpr float putOff = 1.0f;

// Margins: across, for a clean pass; along, for the contact.
constexpr float sideMargin = 0.25f, passMargin = 1.0f, lengthMargin = 0.5f;
// An enemy sees three of its lengths ahead of its nose, half as wide again as it is.
constexpr float enemySightLengths = 3, enemySightWidth = 1.5f;
constexpr float shotHalfWidth = 0.25f, shotHalfLength = 1.0f;
// A car about to swerve moves across at about this.
constexpr float swerveSpeed = 3.5f;
constexpr float aimFrom = 0.4f;
constexpr float nearBehind = 25, nearBeyond = 40;
// How close a car is along the road at a step: in an enemy's sight, within reach of a contact.
constexpr char seen = 1, reached = 2;

float later(float seconds) { return 1.0f - 0.5f * seconds / horizon; }

// The steering law, here so that the planner's inner loop can inline it.
inline float sidewaysSpeed(float offset) {
    const float distance = std::abs(offset);
    const float speed = std::min({mostSideways, nearGain * distance, std::sqrt(2 * plannedGrip * distance)});
    return std::copysign(speed, offset);
}

}  // namespace

float LanePlanner::sidewaysSpeedFor(float offset) { return sidewaysSpeed(offset); }

LanePlan LanePlanner::choose(const RoadPicture& picture) {
    predict(picture);
    addFirsts(picture);
    addRuns(picture);
    // Every manoeuvre that changes lane later drives as the one that keeps its first target up to
    // the switch, so it goes on from where that one was then. All are driven a step at a time
    // side by side, so the processor overlaps their independent sums.
    int from = 0;
    for (int i = 0; i < static_cast<int>(switchTimes.size()); ++i) {
        drive(picture, from, switchSteps_[static_cast<std::size_t>(i)]);
        from = switchSteps_[static_cast<std::size_t>(i)];
        for (Run& run : runs_)
            if (run.switchTime == i) turn(run, runs_[run.keep], from);
    }
    drive(picture, from, steps);
    LanePlan best;
    best.cost = 1e30f;
    for (const Run& run : runs_) consider(picture, run.first, run.second, run.outcome, best);
    previousTarget_ = best.targetX;
    return best;
}

void LanePlanner::addRuns(const RoadPicture& picture) {
    std::size_t count = 0;
    const auto add = [&](float first, float second, int switchTime, std::size_t keep) {
        if (runs_.size() <= count) runs_.emplace_back();
        Run& run = runs_[count++];
        run.first = first;
        run.second = second;
        run.switchTime = switchTime;
        run.keep = keep;
        run.from = switchTime < 0 ? 0 : steps;
        run.target = first;
        run.x = picture.x;
        run.sideways = picture.sidewaysSpeed;
        run.outcome = {};
        // Per near car: hit; per near car again for a swerve; per shot; per item.
        run.touched.assign(near_.size() * 2 + picture.shots.size() + picture.items.size(), 0);
    };
    for (float first : firsts_) {
        const std::size_t keep = count;
        add(first, first, -1, keep);
        for (float second : picture.lanes)
            for (int i = 0; i < static_cast<int>(switchTimes.size()); ++i)
                if (std::abs(second - first) > 0.1f) add(first, second, i, keep);
    }
    runs_.resize(count);
}

void LanePlanner::turn(Run& run, const Run& keep, int from) {
    run.from = from;
    run.target = run.second;
    run.x = keep.x;
    run.sideways = keep.sideways;
    run.outcome = keep.outcome;
    run.touched.assign(keep.touched.begin(), keep.touched.end());
}

void LanePlanner::drive(const RoadPicture& picture, int from, int to) {
    for (int s = from; s < to; ++s)
        for (Run& run : runs_)
            if (run.from <= s) advance(picture, run, s);
}

void LanePlanner::consider(const RoadPicture& picture, float first, float second, Outcome outcome, LanePlan& best) const {
    // Of two manoeuvres as good, the one that moves at once: a move put off may not be made.
    outcome.cost += laneChange * (std::abs(first - picture.x) + std::abs(second - first));
    if (second != first) outcome.cost += putOff;
    if (std::abs(first - previousTarget_) < 0.1f) outcome.cost -= keepPlan;
    if (outcome.cost < best.cost) {
        best.cost = outcome.cost;
        best.targetX = first;
        best.rammedTraffic = outcome.rammedTraffic;
    }
}

void LanePlanner::addFirsts(const RoadPicture& picture) {
    firsts_.assign(picture.lanes.begin(), picture.lanes.end());
    if (!picture.lanes.empty()) {
        const float low = picture.lanes.front(), high = picture.lanes.back();
        addFirst(std::clamp(picture.x, low, high));
        if (picture.aimWeight > 0) addFirst(std::clamp(picture.aimX, low, high));
    }
    for (std::size_t i = 0; i < switchTimes.size(); ++i) {
        int s = 0;
        while (s < steps && (s + 1) * step < switchTimes[i]) ++s;
        switchSteps_[i] = s;
    }
}

void LanePlanner::addFirst(float first) {
    // The same first target again drives the same manoeuvres to the same costs, and a cost only as
    // low as one already found is never chosen.
    const auto same = [first](float other) { return std::bit_cast<std::uint32_t>(other) == std::bit_cast<std::uint32_t>(first); };
    if (std::ranges::none_of(firsts_, same)) firsts_.push_back(first);
}

void LanePlanner::predict(const RoadPicture& picture) {
    near_.clear();
    closeness_.clear();
    const float beyond = picture.z + picture.speed * horizon + nearBeyond;
    for (int i = 0; i < static_cast<int>(picture.cars.size()); ++i) {
        const Mover& car = picture.cars[static_cast<std::size_t>(i)];
        const float farthest = std::max(car.z, car.z + car.speed * horizon);
        // A car never close enough along the road to cost anything is left out altogether.
        if (farthest > picture.z - nearBehind && car.z < beyond && addCloseness(picture, car)) near_.push_back(i);
    }
    findContacts(picture);
    findShotsAndItems(picture);
}

bool LanePlanner::addCloseness(const RoadPicture& picture, const Mover& car) {
    const float hl = picture.halfLength;
    const float reach = hl + car.halfLength + lengthMargin + std::abs(picture.speed - car.speed) * step * 0.5f;
    const float sight = car.halfLength * (1 + 2 * enemySightLengths);
    bool any = false;
    for (int s = 0; s < steps; ++s) {
        const float t = (s + 1) * step;
        const float along = (picture.z + picture.speed * t) - (car.z + car.speed * t);
        const bool inSight = car.kind == Mover::Kind::Enemy && along > -car.halfLength - hl && along < sight + hl;
        const bool inReach = !(std::abs(along) > reach);
        const char closeness = static_cast<char>((inSight ? seen : 0) | (inReach ? reached : 0));
        closeness_.push_back(closeness);
        any = any || closeness != 0;
    }
    if (!any) closeness_.resize(closeness_.size() - steps);
    return any;
}

void LanePlanner::findContacts(const RoadPicture& picture) {
    const std::size_t count = near_.size();
    contacts_.clear();
    stepContacts_.assign(1, 0);
    for (int s = 0; s < steps; ++s) {
        const float t = (s + 1) * step;
        for (std::size_t n = 0; n < count; ++n) {
            const char closeness = closeness_[n * steps + static_cast<std::size_t>(s)];
            if (closeness == 0) continue;
            const Mover& car = picture.cars[static_cast<std::size_t>(near_[n])];
            contacts_.push_back({static_cast<int>(n), predictedX(car, t, picture.lanes), (closeness & seen) != 0, (closeness & reached) != 0});
        }
        stepContacts_.push_back(contacts_.size());
    }
}

void LanePlanner::findShotsAndItems(const RoadPicture& picture) {
    const float hl = picture.halfLength;
    weights_.clear();
    shotsNear_.clear();
    itemsNear_.clear();
    stepShots_.assign(1, 0);
    stepItems_.assign(1, 0);
    for (int s = 0; s < steps; ++s) {
        const float t = (s + 1) * step;
        const float z = picture.z + picture.speed * t;
        weights_.push_back(later(t));
        for (std::size_t k = 0; k < picture.shots.size(); ++k) {
            const Shot& shot = picture.shots[k];
            if (t > shot.life) continue;
            const float shotZ = shot.z + shot.speed * t;
            const float reach = hl + shotHalfLength + std::abs(picture.speed - shot.speed) * step * 0.5f;
            if (std::abs(z - shotZ) < reach) shotsNear_.push_back(k);
        }
        for (std::size_t k = 0; k < picture.items.size(); ++k) {
            const Item& item = picture.items[k];
            const float itemZ = item.z + item.speed * t;
            const float reach = hl + item.halfLength + std::abs(picture.speed - item.speed) * step * 0.5f;
            if (std::abs(z - itemZ) < reach) itemsNear_.push_back(k);
        }
        stepShots_.push_back(shotsNear_.size());
        stepItems_.push_back(itemsNear_.size());
    }
}

void LanePlanner::advance(const RoadPicture& picture, Run& run, int s) const {
    const std::size_t count = near_.size();
    const std::size_t shots = picture.shots.size();
    char* carTouched = run.touched.data();
    char* swerveTouched = carTouched + count;
    char* shotTouched = swerveTouched + count;
    char* itemTouched = shotTouched + shots;
    Outcome& outcome = run.outcome;
    float x = run.x, sideways = run.sideways;
    const float hw = picture.halfWidth;
    const float t = (s + 1) * step;
    const float wanted = sidewaysSpeed(run.target - x);
    sideways += std::clamp(wanted - sideways, -grip * step, grip * step);
    x += sideways * step;
    const float weight = weights_[static_cast<std::size_t>(s)];
    if (std::abs(x) > roadEdge) outcome.cost += weight * offRoad * step;
    for (std::size_t c = stepContacts_[s]; c < stepContacts_[s + 1]; ++c) {
        const Contact& contact = contacts_[c];
        const std::size_t n = static_cast<std::size_t>(contact.near);
        const Mover& car = picture.cars[static_cast<std::size_t>(near_[n])];
        const float carX = contact.x;
        const float across = std::abs(x - carX);
        // A rammed enemy is gone; any other sees the car ahead of it.
        if (contact.inSight && !(picture.ramArmed && carTouched[n]) && across < enemySightWidth * car.halfWidth + hw)
            outcome.cost += weight * inFrontOfEnemy * step;
        if (!contact.inReach) continue;
        const bool touching = across < hw + car.halfWidth + sideMargin;
        if (picture.ramArmed && car.kind != Mover::Kind::Truck) {
            if (touching && car.kind == Mover::Kind::Enemy && !carTouched[n]) {
                carTouched[n] = 1;
                outcome.cost -= weight * enemyRammed;
            }
            continue;
        }
        if (touching && !carTouched[n]) {
            carTouched[n] = 1;
            const float crash = car.kind == Mover::Kind::Traffic ? trafficCrash
                                : car.kind == Mover::Kind::Enemy ? enemyCrash
                                                                 : truckCrash;
            outcome.cost += weight * crash;
            if (car.kind == Mover::Kind::Traffic && outcome.rammedTraffic < 0) outcome.rammedTraffic = near_[n];
        } else if (!touching && across < hw + car.halfWidth + passMargin) {
            outcome.cost += weight * closePass * step;
        }
        if (car.aboutToSwerve && !carTouched[n] && !swerveTouched[n]) {
            const float drift = std::min(swerveSpeed * t, 3.4f);
            const bool either = std::abs(x - (carX - drift)) < hw + car.halfWidth + sideMargin ||
                                std::abs(x - (carX + drift)) < hw + car.halfWidth + sideMargin;
            if (either) {
                swerveTouched[n] = 1;
                outcome.cost += weight * swerveRisk * trafficCrash;
            }
        }
    }
    for (std::size_t c = stepShots_[s]; c < stepShots_[s + 1]; ++c) {
        const std::size_t k = shotsNear_[c];
        if (!shotTouched[k] && std::abs(x - picture.shots[k].x) < hw + shotHalfWidth) {
            shotTouched[k] = 1;
            outcome.cost += weight * shotHit;
        }
    }
    for (std::size_t c = stepItems_[s]; c < stepItems_[s + 1]; ++c) {
        const std::size_t k = itemsNear_[c];
        const Item& item = picture.items[k];
        if (!itemTouched[k] && std::abs(x - item.x) < hw + item.halfWidth) {
            itemTouched[k] = 1;
            outcome.cost -= weight * item.worth;
        }
    }
    if (t > aimFrom) outcome.cost += picture.aimWeight * std::abs(x - picture.aimX) * step;
    run.x = x;
    run.sideways = sideways;
}

}  // namespace autopilot
