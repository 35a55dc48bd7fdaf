// One frame of a running match in gameplay scene 1: match core, road pool, traffic, chase camera and
// the player car driving on its physics at top speed, after the countdown and the briefing; and the
// same with the gun held down. Reports the time per frame and the heap allocations per frame (the
// frame loop should make none).
#include <benchmark/benchmark.h>

#include "bench/CountedFrames.hpp"
#include "bench/RunningMatch.hpp"
#include <vector>

#include "game/enemies/enemyCar_AI.hpp"
#include "game/enemies/gameManager.hpp"
#include "game/player/carConfigs.hpp"
#include "game/weapons/bulletManager.hpp"
#include "game/weapons/bullets.hpp"

namespace {

using bench::RunningMatch;

void GameplayFrame(benchmark::State& state) {
    RunningMatch match;
    match.warmUpTraffic();
    const double allocations = bench::allocationsPerFrame(state, [&match] { match.frame(); });
    state.counters["car_kmh"] = match.carSpeed();
    if (match.errors() > 0) state.SkipWithError("the match logged errors");
    state.counters["allocs_per_frame"] = allocations;
}
BENCHMARK(GameplayFrame)->Unit(benchmark::kMicrosecond);

/// The running match with the first car's one-bullet gun held down at a volley every four frames:
/// 30 bullets in flight, and a hit raised every frame so the hit effects keep lighting up. The magazine is topped
/// up, so it never ends the firing; the enemies are held back, as one that takes a bullet out of the
/// air early would leave fewer in flight.
class FiringMatch {
public:
    FiringMatch() {
        engine::Engine& engine = match_.engine();
        car_ = engine.findComponent<game::carConfigs>();
        armoury_ = engine.findComponent<game::bulletManager>();
        car_->fireInterval = 4 * bench::frameTime;
        if (auto* spawner = engine.findComponent<game::gameManager>()) spawner->setEnabled(false);
        std::vector<game::enemyCar_AI*> enemies;
        engine.findComponents(enemies);
        for (game::enemyCar_AI* enemy : enemies) enemy->object().setActive(false);
        match_.warmUpTraffic();
        armoury_->fireBullet();
        for (int i = 0; i < 240; ++i) frame();
    }
    void frame() {
        game::bulletManager::ammoLeftValue = game::bulletManager::fullAmmo;
        game::bullets::CurrentBullet_transform = armoury_->bulletsList.front();
        game::bullets::isBulletHit = true;
        match_.frame();
        flying_ += bulletsInFlight();
        ++frames_;
    }
    double averageInFlight() const { return frames_ > 0 ? static_cast<double>(flying_) / static_cast<double>(frames_) : 0; }
    int bulletsInFlight() const {
        int flying = 0;
        for (const auto& bullet : armoury_->bulletsList) flying += bullet->activeSelf() ? 1 : 0;
        return flying;
    }
    const RunningMatch& match() const { return match_; }

private:
    RunningMatch match_;
    engine::Ref<game::carConfigs> car_;
    engine::Ref<game::bulletManager> armoury_;
    long long flying_ = 0;
    long long frames_ = 0;
};

void GameplayFrameFiring(benchmark::State& state) {
    FiringMatch match;
    const double allocations = bench::allocationsPerFrame(state, [&match] { match.frame(); });
    state.counters["bullets"] = match.averageInFlight();
    if (match.match().errors() > 0) state.SkipWithError("the match logged errors");
    state.counters["allocs_per_frame"] = allocations;
}
BENCHMARK(GameplayFrameFiring)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
