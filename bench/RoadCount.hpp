// What is on the road of a running match: traffic, enemies, bullets of both sides and missiles, and
// pick-ups (coins included). Counted over the component list without allocating.
#pragma once

#include <array>
#include <string_view>

#include "engine/Engine.hpp"

namespace bench {

class RoadCount {
public:
    enum Kind { Traffic, Enemies, Bullets, Pickups, kinds };

    explicit RoadCount(engine::Engine& engine) {
        for (const Named& named : names) {
            if (const engine::ComponentType* type = engine.componentTypes().find(named.name)) types_[found_++] = {type, named.kind};
        }
    }

    /// Adds what is on the road now to the running sums.
    void count(engine::Engine& engine) {
        for (const engine::Component* c : engine.components()) {
            if (!c || c->destroyed() || !c->object().activeInHierarchy()) continue;
            for (std::size_t i = 0; i < found_; ++i) {
                if (&c->type() == types_[i].type) ++sums_[types_[i].kind];
            }
        }
        ++samples_;
    }
    /// The average on the road over the counts.
    double average(Kind kind) const { return samples_ > 0 ? static_cast<double>(sums_[kind]) / static_cast<double>(samples_) : 0; }

private:
    struct Named {
        std::string_view name;
        Kind kind;
    };
    static constexpr std::array<Named, 14> names{{
        {"KZ_TrafficCar", Traffic},
        {"enemyCar_AI", Enemies},
        {"bullets", Bullets},
        {"bullets2", Bullets},
        {"enemy_bullets", Bullets},
        {"mesile_rocket_script", Bullets},
        {"ammoUpgrade_Script", Pickups},
        {"healthUpgrade_Scropt", Pickups},
        {"shieldUpgrade_Script", Pickups},
        {"nitrousUpgrade_Script", Pickups},
        {"mesileUpgrade_Script", Pickups},
        {"monstorKillUpgrade_Script", Pickups},
        {"weaponUpgrade_Script", Pickups},
        {"coinsScript", Pickups},
    }};
    struct Typed {
        const engine::ComponentType* type = nullptr;
        Kind kind = Traffic;
    };
    std::array<Typed, names.size()> types_{};
    std::size_t found_ = 0;
    std::array<long long, kinds> sums_{};
    long long samples_ = 0;
};

}  // namespace bench
