// The engine's frame loop alone: 1,000 objects of 3 components each, every component with a frame
// step and a repeating timed call. Reports the time per frame and the heap allocations per frame
// after a warm-up (the frame loop should make none); and look-ups by name, tag and path in that
// scene, with their allocations (none).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/CountedFrames.hpp"
#include "engine/Engine.hpp"
#include "engine/TemporaryFolder.hpp"

namespace {

constexpr float frameTime = 1.0f / 60.0f;
constexpr int objectCount = 1000;
constexpr int componentsPerObject = 3;
constexpr int warmUpFrames = 120;

/// Moves its object along the road every frame and counts its timed calls.
class Mover : public engine::Component {
public:
    static const engine::ComponentType Type;
    const engine::ComponentType& type() const override { return Type; }

    void onFrame() override {
        const engine::Vec3 position = transform().localPosition();
        transform().setLocalPosition({position.x, position.y, position.z + speed * engine().deltaTime()});
    }
    void tick() {
        ++ticks;
        speed = speed > 20 ? 5 : speed + 1;
    }

    float speed = 10;
    int ticks = 0;
};

const engine::ComponentType Mover::Type = engine::ComponentType::of<Mover>("Mover", {engine::Method("tick", &Mover::tick)});

/// An empty engine (no scene file) filled with movers whose timed calls are spread over the period.
class BusyScene {
public:
    BusyScene() : engine_({scratch_.path(), scratch_.path() / "preferences.json", 1, {}, {}}) {
        engine_.componentTypes().add(Mover::Type);
        for (int i = 0; i < objectCount; ++i) {
            engine::Object& object = engine_.createObject("mover " + std::to_string(i));
            for (int c = 0; c < componentsPerObject; ++c) {
                auto& mover = object.addComponent<Mover>();
                const int index = i * componentsPerObject + c;
                mover.callRepeating("tick", 0.01f * static_cast<float>(index % 25), 0.25f);
            }
        }
        for (int i = 0; i < warmUpFrames; ++i) frame();
    }

    void frame() { engine_.frame(frameTime); }
    std::size_t scheduled() { return engine_.scheduler().size(); }
    engine::Engine& engine() { return engine_; }

private:
    engine::TemporaryFolder scratch_{"velostra-bench"};
    engine::Engine engine_;
};

void EngineFrame(benchmark::State& state) {
    BusyScene scene;
    state.counters["allocs_per_frame"] = bench::allocationsPerFrame(state, [&scene] { scene.frame(); });
    state.counters["components"] = static_cast<double>(scene.engine().components().size());
    state.counters["timed_calls"] = static_cast<double>(scene.scheduled());
}
BENCHMARK(EngineFrame)->Unit(benchmark::kNanosecond);

/// Finding the last of the movers by name, by tag and by path: each walks the whole scene.
void Lookups(benchmark::State& state) {
    BusyScene scene;
    engine::Object* last = scene.engine().findByName("mover " + std::to_string(objectCount - 1));
    if (!last) {
        state.SkipWithError("no last mover");
        return;
    }
    last->setTag("Player");
    engine::Object& wheel = scene.engine().createObject("wheel", last);
    const std::string path = last->name() + "/wheel";
    bool allFound = true;
    state.counters["allocs_per_lookup"] = bench::allocationsPerFrame(state, [&] {
        allFound &= scene.engine().findByName("wheel") == &wheel;
        allFound &= scene.engine().findWithTag("Player") == last;
        allFound &= scene.engine().findPath(path) == &wheel;
    }) / 3;
    if (!allFound) state.SkipWithError("a look-up missed");
}
BENCHMARK(Lookups)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
