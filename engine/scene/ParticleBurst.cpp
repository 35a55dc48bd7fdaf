#include "engine/scene/ParticleBurst.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "engine/Engine.hpp"

namespace engine {

const ComponentType ParticleBurst::Type = ComponentType::of<ParticleBurst>("ParticleBurst");

namespace {

// A number from 0 to 1 that looks random but is fixed by its three inputs.
float hashed(int index, int channel, float variation) {
    std::uint32_t h = static_cast<std::uint32_t>(index) * 0x9E3779B1u ^ static_cast<std::uint32_t>(channel) * 0x85EBCA77u;
    h ^= static_cast<std::uint32_t>(static_cast<std::int32_t>(variation * 977.0f)) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000u);
}

Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

std::string ParticleBurst::checkLoaded() {
    if (count < 0 || count > maxCount) return "count must be from 0 to " + std::to_string(maxCount);
    if (!(lifetime > 0)) return "lifetime must be above 0";
    return {};
}

void ParticleBurst::onEnabled() { shownAt_ = engine().time(); }

float ParticleBurst::age() const { return static_cast<float>(engine().time() - shownAt_); }

Particle ParticleBurst::particle(int index, float age, float variation) const {
    const auto random = [&](int channel) { return hashed(index, channel, variation); };
    // Each particle starts a little late and lives part of what is left of the lifetime, so the burst
    // thins out and is over by `lifetime`.
    const float delay = kind == ParticleKind::Smoke ? 0.1f + 0.3f * random(0) : 0.08f * random(0);
    const float life = std::max(0.0f, lifetime - delay) * (0.55f + 0.45f * random(1));
    const float t = age - delay;
    Particle p;
    if (t < 0 || t >= life) return p;
    const float phase = t / life;
    // Out in every direction, more upwards than down.
    const float azimuth = 2 * std::numbers::pi_v<float> * random(2);
    const float up = kind == ParticleKind::Debris ? 0.35f + 0.65f * random(3) : -0.3f + 1.3f * random(3);
    const float across = std::sqrt(std::max(0.0f, 1 - up * up));
    const Vec3 direction{across * std::cos(azimuth), up, across * std::sin(azimuth)};
    const float launch = speed * (0.45f + 0.55f * random(4));
    // Fire and smoke are slowed by the air at once; debris flies freely.
    const float drag = kind == ParticleKind::Debris ? 0.0f : 3.5f;
    const float travelled = drag > 0 ? launch * (1 - std::exp(-drag * t)) / drag : launch * t;
    p.offset = direction * travelled + Vec3{0, 0.5f * rise * t * t, 0};
    p.offset.y = std::max(p.offset.y, -landing);
    const float grown = kind == ParticleKind::Debris ? 1.0f
                        : kind == ParticleKind::Smoke ? 0.35f + 0.65f * std::sqrt(phase)
                                                      : 0.5f + 0.5f * std::sin(std::min(phase * 1.6f, 1.0f) * 1.5708f) * (1.25f - phase);
    p.size = size * grown * (0.6f + 0.4f * random(5));
    p.colour = mix(color, endColor, phase);
    // Smoke thickens as it leaves the fire and clears as it spreads.
    if (kind == ParticleKind::Smoke) p.colour.a *= std::min(1.0f, phase * 5) * (1 - phase);
    p.spin = kind == ParticleKind::Debris ? (random(6) - 0.5f) * 1440 * t : 0;
    return p;
}

}  // namespace engine
