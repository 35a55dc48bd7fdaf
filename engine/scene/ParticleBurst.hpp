#pragma once

#include <array>
#include <span>

#include "engine/Color.hpp"
#include "engine/Component.hpp"
#include "engine/Vec3.hpp"

namespace engine {

/// Fire glows and is drawn adding its light; smoke hides what is behind it; debris are small solid
/// chips that fall and tumble.
enum class ParticleKind { Fire, Smoke, Debris };
inline constexpr std::array<std::string_view, 3> particleKindNames = {"Fire", "Smoke", "Debris"};
inline std::span<const std::string_view> enumNames(ParticleKind) { return particleKindNames; }

/// One particle of a burst at a moment.
struct Particle {
    Vec3 offset;   // from the burst's place
    float size = 0;  // across, in metres; 0 while it has not started or has died out
    Color colour;  // alpha fades it
    float spin = 0;  // degrees turned, for debris
};

/// A burst of particles flung out from the object's place when the object is shown (an
/// explosion's fire, smoke and debris). Each particle's path is worked out from the time since the
/// burst began, on game time, so a burst holds no state per particle and stands still in a pause.
class ParticleBurst : public Component {
public:
    static const ComponentType Type;
    const ComponentType& type() const override { return Type; }
    void describeFields(FieldVisitor& v) override {
        v("kind", kind);
        v("count", count);
        v("lifetime", lifetime);
        v("speed", speed);
        v("size", size);
        v("color", color);
        v("endColor", endColor);
        v("rise", rise);
        v("landing", landing);
    }
    std::string checkLoaded() override;
    void onEnabled() override;

    /// Seconds of game time since the object was last shown.
    float age() const;
    /// Particle `index` (below `count`) at `age`, its path varied by `variation` (any number; the
    /// front end passes one that differs from burst to burst).
    Particle particle(int index, float age, float variation) const;

    static constexpr int maxCount = 256;

    ParticleKind kind = ParticleKind::Fire;
    int count = 24;
    float lifetime = 1.2f;  // the longest a particle lives, seconds
    float speed = 8;        // how fast the particles leave, metres a second
    float size = 1;         // a particle's size when it is largest, metres
    Color color{1, 0.9f, 0.5f, 1};    // at its start
    Color endColor{0.8f, 0.2f, 0.05f, 0};  // as it dies
    float rise = 0;  // upward acceleration, metres a second squared; negative falls
    float landing = 0.5f;  // how far below the burst's place the ground stops a falling particle

private:
    double shownAt_ = 0;
};

}  // namespace engine
